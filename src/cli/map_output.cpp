/*
 * Draws the map of a decoded table and writes it as a PNG, and holds the parsers for the map's
 * options. MapPictureFromOptions turns the option texts into a MapPicture and throws a CoreError
 * at the first bad one. WriteMapPicture draws that picture on an offscreen surface, encodes it in
 * memory and passes the bytes to WriteOutputFile. Nothing touches the output path before the
 * encoded picture is complete. A coastline fault is returned to the caller, while a failed
 * encoding or write is thrown.
 */
#include "cli/map_output.h"

#include "render/map_surface.h"
#include "core/common/error.h"
#include "core/shell/profile_file.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <tuple>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brisowell::cli {
namespace {

std::string lower(std::string s)
{
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // the bytes of "ö" would be where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<long long> wholeNumber(std::string_view text)
{
    long long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "20" and "-7" pass, while "20x", " 20", "+20" and an
    // empty text do not. A value too large for long long sets ec and is refused as well.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Empty parts are kept, so callers can rely on the count: "1,,2" gives three parts, and an empty
// text gives one empty part. The parts are views into text, not copies.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Qt's own chatter (the runtime folder, fonts) is no business of the tool's user.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug, info and warning messages are dropped; critical and fatal ones still reach stderr.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

// Drawing needs a QGuiApplication; the tool makes one on the offscreen platform, so the
// picture is drawn without a display.
class OffscreenGui {
public:
    OffscreenGui()
    {
        // A process may have one application object only. If there is one already it is used, and
        // the destructor then finds both members null and changes nothing.
        if (QCoreApplication::instance())
            return;
        m_previousHandler = qInstallMessageHandler(quietMessages);
        // Qt picks its platform while the QGuiApplication is constructed, so the variable has to
        // be set before that. It replaces a value inherited from the environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~OffscreenGui()
    {
        // The application goes first, so that messages from its shutdown still meet the quiet
        // handler; then the earlier handler returns.
        m_app.reset();
        if (m_previousHandler)
            qInstallMessageHandler(m_previousHandler);
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    // QGuiApplication keeps using argc and argv for its whole life, so they are members declared
    // before m_app and destroyed after it. The array holds the 16 characters of the name and the
    // closing zero.
    char m_name[17] = "brisowell-decode";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    QtMessageHandler m_previousHandler = nullptr;
    std::unique_ptr<QGuiApplication> m_app;
};

} // namespace

void WriteOutputFile(const std::string& path, std::string_view bytes)
{
    struct stat st {};
    // A path that stat cannot find, such as a new file, is treated like a regular file. stat
    // follows links, so a link is judged by its target.
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) {
        // A file is replaced whole or not at all: a failed write keeps the earlier picture.
        ReplaceFileContents(path, bytes);
        return;
    }
    if (S_ISDIR(st.st_mode))
        throw CoreError(FaultDetail{FaultKind::OutputIsFolder, {path}, 0, {}});
    // A device or pipe (/dev/stdout, a FIFO) is written in place; it cannot be replaced.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw CoreError(FaultDetail{FaultKind::FileNotWritten, {path}, errno, {}});
    std::size_t done = 0;
    // A pipe may take fewer bytes than offered. Of 10000 bytes a first write may take 4096; done
    // is then 4096 and the next call offers the remaining 5904. A call interrupted by a signal is
    // repeated unchanged.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The error is saved before close, which may change errno. A write that returns 0 sets
            // no errno, so ENOSPC stands in for it.
            const int error = n < 0 ? errno : ENOSPC;
            ::close(fd);
            throw CoreError(FaultDetail{FaultKind::FileNotWritten, {path}, error, {}});
        }
        done += static_cast<std::size_t>(n);
    }
    // Some systems report a failed write only at close, so its result counts too.
    if (::close(fd) != 0)
        throw CoreError(FaultDetail{FaultKind::FileNotWritten, {path}, errno, {}});
}

std::optional<MapElement> ParseMapElement(const std::string& text)
{
    // The exact selector texts come first, then the English names, then the selector texts without
    // regard to case. "WIND" is lowered to "wind" and found in kNames.
    if (const auto entry = MapElementFromText(text))
        return entry;
    static const std::pair<const char*, MapElement> kNames[] = {
        {"temp", MapElement::Temperature}, {"temperature", MapElement::Temperature},
        {"humidity", MapElement::Humidity}, {"pressure", MapElement::Pressure},
        {"tendency", MapElement::Tendency},  {"wind", MapElement::Wind},
        {"gust", MapElement::Gust},          {"gusts", MapElement::Gust},
        {"weather", MapElement::Weather},
        {"precipitation", MapElement::Precipitation}, {"max", MapElement::MaximumTemperature},
        {"min", MapElement::MinimumTemperature},     {"snow", MapElement::SnowDepth},
        {"model", MapElement::StationModel}, {"stationsmodell", MapElement::StationModel},
        {"station model", MapElement::StationModel},
    };
    const std::string name = lower(text);
    for (const auto& [known, element] : kNames) {
        if (name == known)
            return element;
    }
    // The index becomes the element, so kMapElementTexts must stay in the order of the MapElement
    // values.
    for (std::size_t i = 0; i < kMapElementTexts.size(); ++i) {
        if (name == lower(std::string(kMapElementTexts[i])))
            return static_cast<MapElement>(i);
    }
    return std::nullopt;
}

std::optional<MapView> ParseMapView(const std::string& text)
{
    const auto parts = split(text, ',');
    if (parts.size() != 4)
        return std::nullopt;
    std::int32_t v[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto n = wholeNumber(parts[i]);
        // The bound is checked before the cast, so the value always fits an int32.
        if (!n || *n < -1000 || *n > 1000)
            return std::nullopt;
        v[i] = static_cast<std::int32_t>(*n);
    }
    const MapView view{static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2]),
                       static_cast<double>(v[3])};
    // A view without width or height is refused: "-7,60,20,40" passes, "10,60,10,40" does not.
    // Only equality is tested, so a left edge greater than the right one is accepted here.
    if (view.ViewLeft == view.ViewRight || view.ViewTop == view.ViewBottom)
        return std::nullopt;
    return view;
}

std::optional<std::pair<int, int>> ParseMapSize(const std::string& text)
{
    const auto parts = split(lower(text), 'x');
    if (parts.size() != 2)
        return std::nullopt;
    const auto w = wholeNumber(parts[0]);
    const auto h = wholeNumber(parts[1]);
    if (!w || !h || *w < 1 || *h < 1 || *w > 8000 || *h > 8000)
        return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// An empty text means the option was not given and leaves the default of MapPicture in place. The
// path is taken over unchecked, and may be empty when no map is wanted.
MapPicture MapPictureFromOptions(const std::string& path, const std::string& element, const std::string& view,
                                 const std::string& size, const CatalogTools& texts)
{
    MapPicture picture;
    picture.path = path;
    if (!element.empty()) {
        const auto e = ParseMapElement(element);
        if (!e)
            throw CoreError(FormatMessage(texts.msgBadElement, {element}));
        picture.element = *e;
    }
    if (!view.empty()) {
        const auto v = ParseMapView(view);
        if (!v)
            throw CoreError(FormatMessage(texts.msgBadView, {view}));
        picture.view = *v;
    }
    if (!size.empty()) {
        const auto wh = ParseMapSize(size);
        if (!wh)
            throw CoreError(FormatMessage(texts.msgBadSize, {size}));
        std::tie(picture.width, picture.height) = *wh;
    }
    return picture;
}

std::optional<Fault> WriteMapPicture(const ObservationTable& table, const MapPicture& picture, const std::string& coastlinePath,
                            const Catalog& catalog)
{
    // Declared first so that it is destroyed last: the surface needs the application while it
    // exists.
    const OffscreenGui gui;
    render::MapSurface surface;
    surface.setSize(QSize(picture.width, picture.height));
    surface.setView(picture.view);
    render::MapOptions options;
    options.element = picture.element;
    // The map's title names the element as the window's selector does, in the tool's language.
    options.elementText = catalog.windows.mapElements[static_cast<std::size_t>(picture.element)];
    options.declutter = picture.declutter;
    options.legend = picture.legend;
    options.catalog = &catalog;
    // The window draws the map more than once while it opens; from the second drawing on the
    // title has the labels' font size. Two drawings give the picture the window shows.
    surface.MapDraw(coastlinePath, table, options);
    // The fault of this second drawing is the one returned, as its image is the one written.
    const auto fault = surface.MapDraw(coastlinePath, table, options);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Encoding into memory means that a failure here leaves an earlier picture at the path
    // untouched.
    if (!writer.write(surface.image()))
        throw CoreError(
            FormatMessage(catalog.tools.msgMapNotWritten, {picture.path, writer.errorString().toStdString()}));
    WriteOutputFile(picture.path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
    return fault;
}

} // namespace brisowell::cli
