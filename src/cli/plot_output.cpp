/*
 * Turns bulletin files into one picture: the files and folders asked for are gathered, narrowed to
 * the time range and read into the history of one station, which is then drawn and written out. A
 * step that leaves nothing to draw ends the run with an exit code before a QApplication is made.
 * Faults of single files are told on err and the run goes on with the rest. The picture is built
 * whole in memory and handed to the output file in one call.
 */
#include "cli/plot_output.h"

#include "cli/archive_run.h"
#include "cli/decode_command.h"
#include "cli/map_output.h"
#include "cli/output_formats.h"
#include "core/common/error.h"
#include "core/history/meteogram.h"
#include "core/history/station_history.h"
#include "render/meteogram_scene.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

#include <memory>

namespace brisowell::cli {
namespace {

// Drops Qt's debug, info and warning messages; critical and fatal ones still reach standard error.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

// Charts are graphics widgets: they need a QApplication, made here on the offscreen platform.
class OffscreenWidgets {
public:
    // When an application object already exists, nothing is made or changed here, and the
    // destructor has nothing to undo: m_app and m_previousHandler both stay null.
    OffscreenWidgets()
    {
        if (QCoreApplication::instance())
            return;
        m_previousHandler = qInstallMessageHandler(quietMessages);
        // QApplication chooses its platform plugin while it is constructed, so the variable must
        // be set before that.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    ~OffscreenWidgets()
    {
        m_app.reset();
        if (m_previousHandler)
            qInstallMessageHandler(m_previousHandler);
    }
    OffscreenWidgets(const OffscreenWidgets&) = delete;
    OffscreenWidgets& operator=(const OffscreenWidgets&) = delete;

private:
    // QApplication keeps referring to argc and argv as long as it lives, so they are members,
    // declared before m_app.
    char m_name[17] = "brisowell-decode";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<QApplication> m_app;
};

bool isSvg(const std::string& path)
{
    return QFileInfo(QString::fromStdString(path)).suffix().compare(QStringLiteral("svg"), Qt::CaseInsensitive) == 0;
}

} // namespace

int WritePlot(const PlotRequest& request, std::ostream& err)
{
    const Catalog& catalog = *request.decoding.catalog;
    const std::string suffix = QFileInfo(QString::fromStdString(request.path)).suffix().toLower().toStdString();
    if (suffix != "png" && suffix != "svg")
        throw CoreError(FormatMessage(catalog.tools.msgPlotFileType, {request.path}));
    CollectedInputs inputs = CollectBulletinFiles(request.arguments, catalog, request.valuesFileTime);
    for (const InputFault& fault : inputs.faults)
        err << "brisowell-decode: " << NamedFault(fault.path, fault.message) << "\n";
    HistoryRequest history;
    history.files = HistoryFiles(inputs.files, request.from, request.to);
    if (history.files.empty()) {
        err << "brisowell-decode: "
            << (inputs.files.empty() ? catalog.tools.msgNoBulletinFile : catalog.tools.msgNoBulletinFileInRange)
            << kSearchedNames << "\n";
        return inputs.faults.empty() ? kExitNoReports : kExitFault;
    }
    history.stationNumber = request.station;
    history.decoding = request.decoding;
    history.jobs = request.jobs;
    const StationHistory read = ReadStationHistory(history);
    for (const std::string& fault : read.faults)
        err << "brisowell-decode: " << TerminalText(fault) << "\n";
    const bool any = std::any_of(read.points.begin(), read.points.end(), [](const HistoryPoint& p) { return p.reported; });
    if (!any) {
        err << "brisowell-decode: "
            << TerminalText(FormatMessage(catalog.history.msgNoReports, {std::to_string(request.station)})) << "\n";
        return kExitNoReports;
    }

    // Declared before the scene and so destroyed after it: widgets must not outlive the
    // QApplication.
    const OffscreenWidgets gui;
    render::MeteogramScene scene(MeteogramOf(read), catalog.history);
    const QSize size(request.size.first, request.size.second);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (isSvg(request.path)) {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(QString::fromStdString(read.stationName));
        // At the end of this block the painter is destroyed before svg, which completes the SVG
        // text in the buffer before bytes is written out below.
        QPainter painter(&svg);
        scene.renderTo(painter, QSizeF(size));
    } else {
        scene.image(size).save(&buffer, "PNG");
    }
    WriteOutputFile(request.path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    // A picture drawn in spite of faulty files is still written; the exit code then tells of the
    // faults.
    return read.faults.empty() && inputs.faults.empty() ? kExitOk : kExitFault;
}

} // namespace brisowell::cli
