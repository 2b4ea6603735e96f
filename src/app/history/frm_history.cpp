/*
 * Shows one station's reports as a meteogram with a table of daily summaries beneath. Load()
 * collects the files of m_folder, reads the station's reports into m_history and ends in
 * showHistory(), which derives the meteogram, a new scene and the table from it. Whether Load()
 * takes the range from the date fields or leaves it open depends on m_rangeChosen. Saving,
 * copying, printing and resizing work on the scene last built and skip that work while there is
 * none. Closing stores the window's place in the settings.
 */
#include "app/history/frm_history.h"

#include "bufr/bufr_reader.h"
#include "core/history/observation_text.h"
#include "core/summaries/daily_flags.h"
#include "render/meteogram_scene.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableWidget>
#include <QTimeZone>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace brisowell::app {
namespace {

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

QDateTime utc(const DateTime& t)
{
    return QDateTime::fromSecsSinceEpoch(t.secondsSinceEpoch, QTimeZone::utc());
}

DateTime fromQt(const QDateTime& t)
{
    return DateTime{t.toSecsSinceEpoch()};
}

QString decimal(const std::optional<double>& v)
{
    // A missing value stays an empty cell, so it cannot be taken for a measured 0.0.
    if (!v)
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", *v);
    return QString::fromLatin1(text);
}

// "x,y,w,h" of the window in the settings; nullopt for anything else.
std::optional<QRect> storedGeometry(const std::string& text)
{
    int x = 0, y = 0, w = 0, h = 0;
    char end = 0;
    // The trailing %c catches leftovers: "10,20,1000,780" converts four items and passes,
    // "10,20,1000,780x" converts five and is refused. x and y may be negative, as on a screen left
    // of the primary one.
    if (std::sscanf(text.c_str(), "%d,%d,%d,%d%c", &x, &y, &w, &h, &end) != 4 || w < 200 || h < 150 || w > 20000 ||
        h > 20000)
        return std::nullopt;
    return QRect(x, y, w, h);
}

} // namespace

// Builds and connects the controls but reads no bulletin file; m_scene stays null until the caller
// runs Load(). The widgets belong to the dialog through Qt's parent ownership.
FrmHistory::FrmHistory(ProgramState& state, long stationNumber, CountrySelection selection, QWidget* parent)
    : QDialog(parent), m_state(state), m_station(stationNumber), m_selection(std::move(selection))
{
    setObjectName(QStringLiteral("frmHistory"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const CatalogHistory& t = m_state.catalog.history;
    m_folder = qs(m_state.settings.LocalPath);

    m_lblFolder = new QLabel(this);
    m_lblFolder->setObjectName(QStringLiteral("lblFolder"));
    m_lblFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* cmdFolder = new QPushButton(qs(t.cmdFolder), this);
    cmdFolder->setObjectName(QStringLiteral("cmdFolder"));
    m_from = new QDateTimeEdit(this);
    m_to = new QDateTimeEdit(this);
    for (QDateTimeEdit* edit : {m_from, m_to}) {
        // Without this the fields would work in local time, and fromQt() would yield a moment
        // shifted by the zone's offset.
        edit->setTimeSpec(Qt::UTC);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy HH:mm 'UTC'"));
        edit->setCalendarPopup(true);
    }
    m_from->setObjectName(QStringLiteral("dtFrom"));
    m_to->setObjectName(QStringLiteral("dtTo"));
    auto* cmdShow = new QPushButton(qs(t.cmdShow), this);
    cmdShow->setObjectName(QStringLiteral("cmdShow"));
    auto* top = new QHBoxLayout;
    top->addWidget(m_lblFolder, 1);
    top->addWidget(cmdFolder);
    top->addSpacing(12);
    top->addWidget(new QLabel(qs(t.from), this));
    top->addWidget(m_from);
    top->addWidget(new QLabel(qs(t.to), this));
    top->addWidget(m_to);
    top->addWidget(cmdShow);

    m_view = new QGraphicsView(this);
    m_view->setObjectName(QStringLiteral("viewMeteogram"));
    m_view->setRenderHint(QPainter::Antialiasing);
    // A scroll bar that came and went would change the viewport, from which shownSize() takes the
    // layout.
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setMouseTracking(true);

    m_daily = new QTableWidget(this);
    m_daily->setObjectName(QStringLiteral("tblDaily"));
    m_daily->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_daily->verticalHeader()->hide();
    // The catalog's titles set the column count; fillDaily() writes twelve cells a row, so it
    // needs twelve titles in the same order.
    m_daily->setColumnCount(static_cast<int>(t.dailyTitle.size()));
    QStringList titles;
    for (const std::string& title : t.dailyTitle)
        titles << qs(title);
    m_daily->setHorizontalHeaderLabels(titles);
    m_daily->horizontalHeader()->setStretchLastSection(true);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_view);
    splitter->addWidget(m_daily);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({560, 180});

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setWordWrap(true);
    auto* cmdSave = new QPushButton(qs(t.cmdSavePicture), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* cmdCopy = new QPushButton(qs(t.cmdCopy), this);
    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    auto* cmdPrint = new QPushButton(qs(t.cmdPrint), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    auto* cmdClose = new QPushButton(qs(t.cmdClose), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(cmdSave);
    bottom->addWidget(cmdCopy);
    bottom->addWidget(cmdPrint);
    bottom->addWidget(cmdClose);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);

    connect(cmdFolder, &QPushButton::clicked, this, &FrmHistory::chooseFolder);
    connect(cmdShow, &QPushButton::clicked, this, [this] {
        // Set before Load(), which otherwise would ignore the dates and go back to the default
        // range.
        m_rangeChosen = true;
        Load();
    });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, qs(m_state.catalog.history.cmdSavePicture),
                                                          m_folder + "/" + QString::number(m_station) + ".png",
                                                          qs(m_state.catalog.history.filterPicture));
        // An empty path means the user cancelled; a failed save shows its reason in the status
        // line.
        QString why;
        if (!path.isEmpty() && !savePicture(path, &why))
            m_status->setText(why);
    });
    connect(cmdCopy, &QPushButton::clicked, this, &FrmHistory::copyPicture);
    connect(cmdPrint, &QPushButton::clicked, this, &FrmHistory::printPicture);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // The place and size of the last opening, when they are still on a screen.
    resize(1000, 780);
    if (const auto stored = storedGeometry(m_state.settings.HistoryGeometry)) {
        // Touching one screen is enough. A place stored at x = 3000 matches nothing when the one
        // screen left is 1920 wide, and the default size stays.
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->availableGeometry().intersects(*stored)) {
                setGeometry(*stored);
                break;
            }
    }
    setFolder(m_folder);
}

// Defined here, where MeteogramScene is complete, because the header's unique_ptr has just a
// forward declaration to go on.
FrmHistory::~FrmHistory() = default;

void FrmHistory::setFolder(const QString& folder)
{
    m_folder = folder;
    m_lblFolder->setText(folder);
}

void FrmHistory::chooseFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(this, qs(m_state.catalog.history.cmdFolder), m_folder);
    if (folder.isEmpty())
        return;
    setFolder(folder);
    m_rangeChosen = false; // the new folder's last ten days
    Load();
}

// Replaces the former history also when no file or report is found, so picture, table and status
// line stay in step.
void FrmHistory::Load()
{
    const CatalogHistory& t = m_state.catalog.history;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const CollectedInputs inputs = CollectBulletinFiles({m_folder.toStdString()}, m_state.catalog, BufrFileAndTime);
    std::optional<DateTime> from, to;
    if (m_rangeChosen) {
        from = fromQt(m_from->dateTime());
        to = fromQt(m_to->dateTime());
    }
    HistoryRequest request;
    request.files = HistoryFiles(inputs.files, from, to);
    request.stationNumber = m_station;
    request.decoding.selection = m_selection;
    request.decoding.stations = &m_state.stations;
    request.decoding.countries = &m_state.countries;
    request.decoding.catalog = &m_state.catalog;
    request.decoding.valuesFile = ReadBufrValues;
    // hardware_concurrency() may return 0 when the count is unknown.
    request.jobs = std::max(1u, std::thread::hardware_concurrency());
    m_history = ReadStationHistory(request);
    // Shows the range that was picked by default, taking the files as sorted by time.
    // m_rangeChosen stays false, so another Load() picks afresh until the show button is pressed.
    if (!m_rangeChosen && !request.files.empty()) {
        m_from->setDateTime(utc(request.files.front().time));
        m_to->setDateTime(utc(request.files.back().time));
    }
    QApplication::restoreOverrideCursor();

    QString status;
    // Missing files outrank missing reports, as one explains the other; the count of unread files
    // is added to either, or stands alone. With nothing to say, the empty text clears the old
    // message.
    if (request.files.empty())
        status = qs(FormatMessage(t.msgNoFiles, {m_folder.toStdString()}));
    else if (std::none_of(m_history.points.begin(), m_history.points.end(),
                          [](const HistoryPoint& p) { return p.reported; }))
        status = qs(FormatMessage(t.msgNoReports, {std::to_string(m_station)}));
    const std::size_t unread = m_history.faults.size() + inputs.faults.size();
    if (unread)
        status += (status.isEmpty() ? QString() : QStringLiteral(" ")) +
                  qs(FormatMessage(t.msgFilesUnread, {std::to_string(unread)}));
    m_status->setText(status);
    showHistory();
}

void FrmHistory::showHistory()
{
    const CatalogHistory& t = m_state.catalog.history;
    m_meteogram = MeteogramOf(m_history);
    const std::string name = m_history.stationName.empty() ? m_history.stationNo : m_history.stationName;
    setWindowTitle(qs(FormatMessage(t.title, {name})));
    // The view does not own its scene, so m_scene keeps it alive; replacing it here destroys the
    // old scene and its connection with it.
    m_scene = std::make_unique<render::MeteogramScene>(m_meteogram, t);
    connect(m_scene.get(), &render::MeteogramScene::pointHovered, this, [this](double seconds, bool over) {
        if (over)
            QToolTip::showText(QCursor::pos(), hoverText(seconds), m_view);
        else
            QToolTip::hideText();
    });
    m_view->setScene(m_scene.get());
    // Layout comes first, since the fit scales the view to the scene's resulting rectangle.
    m_scene->layOut(shownSize());
    m_view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
    fillDaily();
}

void FrmHistory::fillDaily()
{
    DailySummaries summaries;
    // Points without a report are left out, so they do not count towards a day.
    for (const HistoryPoint& p : m_history.points)
        if (p.reported)
            summaries.add(m_history.stationNo, p.time, p.values);
    m_days = summaries.summaries();
    const bool german = m_state.catalog.history.languageCode == "de";
    m_daily->setRowCount(static_cast<int>(m_days.size()));
    for (int r = 0; r < static_cast<int>(m_days.size()); ++r) {
        const DailySummary& d = m_days[static_cast<std::size_t>(r)];
        const DateTime date = d.date();
        QString flags;
        for (const DailyFlagText& f : kDailyFlagTexts)
            if (d.has(f.flag))
                flags += (flags.isEmpty() ? QString() : QStringLiteral("; ")) +
                         QString::fromUtf8(german ? f.german : f.english);
        const QStringList cells = {
            QString::asprintf("%02d.%02d.%04d", date.day(), date.month(), date.year()),
            decimal(d.maximum), decimal(d.minimum), decimal(d.mean), decimal(d.precipitation), decimal(d.sunshine),
            decimal(d.snowDepth), decimal(d.gust), decimal(d.meanWind), decimal(d.meanSeaLevelPressure),
            QString::number(d.reports), flags};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c > 0 && c < cells.size() - 1)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_daily->setItem(r, c, item);
        }
    }
    m_daily->resizeColumnsToContents();
}

QString FrmHistory::statusText() const
{
    return m_status->text();
}

// Scans for the least distance in time. On a tie the entry found first stays, because the
// comparison is strict: with reports at 06:00 and 12:00 in that order, hovering at 09:00 gives
// 06:00 and at 09:01 gives 12:00. The result is empty when no point was reported, and Qt shows no
// tooltip for an empty text.
QString FrmHistory::hoverText(double secondsSinceEpoch) const
{
    const HistoryPoint* nearest = nullptr;
    for (const HistoryPoint& p : m_history.points)
        if (p.reported && (!nearest || std::fabs(p.time.secondsSinceEpoch - secondsSinceEpoch) <
                                           std::fabs(nearest->time.secondsSinceEpoch - secondsSinceEpoch)))
            nearest = &p;
    return nearest ? qs(ObservationText(*nearest, m_state.catalog.history)) : QString();
}

QSizeF FrmHistory::shownSize() const
{
    // Below this the short charts have no room for their labels: the scene keeps it and the
    // view scales it down, so a small window shows every label smaller instead of cut.
    const QSize view = m_view->viewport()->size();
    // A viewport of 600 by 500 is laid out at 900 by 620 and then shown at about two thirds, the
    // smaller of 600 / 900 and 500 / 620.
    return QSizeF(std::max(view.width(), 900), std::max(view.height(), 620));
}

// Both sides must be large enough: 390 by 700 is replaced by 1000 by 800 as a whole.
QSize FrmHistory::pictureSize() const
{
    const QSize shown = m_view->viewport()->size();
    return shown.width() >= 400 && shown.height() >= 300 ? shown : QSize(1000, 800);
}

bool FrmHistory::savePicture(const QString& path, QString* why)
{
    if (!m_scene)
        return false;
    const bool saved = m_scene->save(path, pictureSize(), why);
    // Laying out for the window again, after a failed save too, keeps the view independent of the
    // picture's size; copying and printing do the same.
    m_scene->layOut(shownSize());
    return saved;
}

void FrmHistory::copyPicture()
{
    if (!m_scene)
        return;
    QGuiApplication::clipboard()->setImage(m_scene->image(pictureSize()));
    m_scene->layOut(shownSize());
}

void FrmHistory::printPicture()
{
    if (!m_scene)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so landscape is the preset and the user can still change it.
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter(&printer);
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Drawn at screen size and scaled to the page, so lines and texts keep their proportions.
    const QSizeF size(1200, 1200 * page.height() / page.width());
    // A paint area of 6000 by 4000 device pixels gives a size of 1200 by 800, and both factors are
    // 5.
    painter.scale(page.width() / size.width(), page.height() / size.height());
    m_scene->renderTo(painter, size);
    painter.end();
    m_scene->layOut(shownSize());
}

void FrmHistory::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_scene) {
        m_scene->layOut(shownSize());
        m_view->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
    }
}

// Accepting and rejecting both end here, closing by the title bar included, so the place is kept
// either way. geometry() leaves out the window frame, as setGeometry() in the constructor expects,
// and the text has the form storedGeometry() reads, such as "40,60,1000,780".
void FrmHistory::done(int result)
{
    const QRect g = geometry();
    m_state.settings.HistoryGeometry = std::to_string(g.x()) + "," + std::to_string(g.y()) + "," +
                                       std::to_string(g.width()) + "," + std::to_string(g.height());
    QDialog::done(result);
}

} // namespace brisowell::app
