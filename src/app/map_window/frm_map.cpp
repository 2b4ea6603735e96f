#include "app/map_window/frm_map.h"

#include "app/common/qt_text.h"
#include "core/common/numbers.h"
#include "core/map/coastline.h"
#include "core/map/station_info.h"
#include "core/map/zoom.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

namespace brisowell::app {
namespace {

// The pointer over the map: a circle with four ticks pointing at its centre, the hot spot.
QCursor crosshairCursor()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (const auto& [colour, width] : {std::pair{QColor(Qt::white), 3.0}, std::pair{QColor(Qt::black), 1.0}}) {
        p.setPen(QPen(colour, width));
        p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
        p.drawLine(QPointF(16, 2), QPointF(16, 11));
        p.drawLine(QPointF(16, 21), QPointF(16, 30));
        p.drawLine(QPointF(2, 16), QPointF(11, 16));
        p.drawLine(QPointF(21, 16), QPointF(30, 16));
    }
    p.end();
    return QCursor(picture, 16, 16);
}

// The window icon: a small map with a coast line and a station.
QIcon mapIcon()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(QColor(235, 245, 255));
    p.drawRect(QRectF(2.5, 4.5, 27, 23));
    p.setPen(QPen(QColor(120, 120, 255), 2));
    QPainterPath coast;
    coast.moveTo(3, 20);
    coast.cubicTo(10, 14, 14, 24, 20, 16);
    coast.cubicTo(24, 11, 27, 12, 29, 8);
    p.drawPath(coast);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 0, 0));
    p.drawEllipse(QPointF(12, 12), 2.5, 2.5);
    p.end();
    return QIcon(picture);
}

} // namespace

frmMAP::frmMAP(ProgramState& state, UserMessages& messages, QWidget* parent)
    : QDialog(parent), m_state(state), m_messages(messages)
{
    setObjectName(QStringLiteral("frmMAP"));
    setWindowTitle(QString::fromStdString(m_state.catalog.titleMap));
    setWindowIcon(mapIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                   | Qt::WindowCloseButtonHint);
    setModal(true);
    QFont small = font();
    small.setPointSize(8);
    setFont(small);

    m_picMAP = new QWidget(this);
    m_picMAP->setObjectName(QStringLiteral("picMAP"));
    m_picMAP->setMouseTracking(true);
    m_picMAP->setAttribute(Qt::WA_OpaquePaintEvent);
    m_picMAP->setCursor(crosshairCursor());
    m_picMAP->installEventFilter(this);

    m_cboxElement = new QComboBox(this);
    m_cboxElement->setObjectName(QStringLiteral("cboxElement"));
    // Beside the selector: the station plots without overlaps, and the legend; both remembered.
    m_chkDeclutter = new QCheckBox(QString::fromStdString(m_state.catalog.msgMapAvoidOverlaps), this);
    m_chkDeclutter->setObjectName(QStringLiteral("chkDeclutter"));
    m_chkDeclutter->setChecked(m_state.settings.MapDeclutter);
    m_chkLegend = new QCheckBox(QString::fromStdString(m_state.catalog.msgMapLegend), this);
    m_chkLegend->setObjectName(QStringLiteral("chkLegend"));
    m_chkLegend->setChecked(m_state.settings.MapLegend);
    m_lblPosInfo = new QLabel(this);
    m_lblPosInfo->setObjectName(QStringLiteral("lblPosInfo"));
    m_lblPosInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblPosInfo->setTextFormat(Qt::PlainText);
    m_lblPosInfo->setWordWrap(true);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    const CatalogWindows& texts = m_state.catalog.windows;
    m_cmdRezoom = button("cmdRezoom", QString::fromStdString(texts.cmdRezoom));
    m_cmdCopy = button("cmdCopy", QString::fromStdString(texts.cmdMapCopy));
    m_cmdCopy->setToolTip(QString::fromStdString(m_state.catalog.tipMapCopy));
    m_cmdExit = button("cmdExit", QString::fromStdString(texts.cmdMapExit));

    // The map takes what the strip on the right leaves: the selector, the check boxes and
    // the position details at its top, the buttons at its bottom.
    auto* strip = new QVBoxLayout;
    strip->setSpacing(4);
    strip->addWidget(m_cboxElement);
    strip->addSpacing(3);
    strip->addWidget(m_chkDeclutter);
    strip->addWidget(m_chkLegend);
    strip->addSpacing(3);
    strip->addWidget(m_lblPosInfo);
    strip->addStretch(1);
    for (QPushButton* b : {m_cmdRezoom, m_cmdCopy, m_cmdExit})
        strip->addWidget(b);
    auto* window = new QHBoxLayout(this);
    window->setContentsMargins(4, 4, 7, 7);
    window->setSpacing(7);
    window->addWidget(m_picMAP, 1);
    window->addLayout(strip);
    m_picMAP->setMinimumSize(1, 1);
    m_picMAP->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The details wrap within the strip rather than widen it.
    m_lblPosInfo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_lblPosInfo->setMinimumWidth(m_cboxElement->sizeHint().width());

    connect(m_cboxElement, &QComboBox::currentIndexChanged, this, &frmMAP::onElementChosen);
    connect(m_chkDeclutter, &QCheckBox::toggled, this, [this](bool on) {
        m_state.settings.MapDeclutter = on;
        MapDraw();
    });
    connect(m_chkLegend, &QCheckBox::toggled, this, [this](bool on) {
        m_state.settings.MapLegend = on;
        MapDraw();
    });
    connect(m_cmdRezoom, &QPushButton::clicked, this, &frmMAP::Rezoom);
    connect(m_cmdCopy, &QPushButton::clicked, this, &frmMAP::MapCopy);
    connect(m_cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    // Ctrl+C and Ctrl+Insert copy the map from anywhere in the window.
    auto* copyMap = new QAction(this);
    copyMap->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copyMap->setShortcutContext(Qt::WindowShortcut);
    connect(copyMap, &QAction::triggered, this, &frmMAP::MapCopy);
    addAction(copyMap);

    resize(kOpenSize);
    Load();
}

frmMAP::~frmMAP() = default;

std::string frmMAP::coastlinePath() const { return CoastlineFilePath(m_state.programFolder); }

bool frmMAP::zoomed() const { return !m_cmdRezoom->isHidden(); }

void frmMAP::Load()
{
    Rezoom();
    {
        const QSignalBlocker quiet(m_cboxElement);
        static_assert(std::tuple_size_v<decltype(CatalogWindows::mapElements)> == kMapElementCount);
        for (const std::string& text : m_state.catalog.windows.mapElements)
            m_cboxElement->addItem(QString::fromStdString(text));
        m_cboxElement->setCurrentIndex(0);
    }
    onElementChosen();
}

void frmMAP::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The opening and the smallest size are outer sizes; the frame the window system adds is
    // known only now. The strip's controls may need more in a language of longer words.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize((kMinimumSize - frame).expandedTo(layout()->minimumSize()));
    if (!m_shownBefore && !frame.isEmpty())
        resize(kOpenSize - frame);
    m_shownBefore = true;
}

void frmMAP::MapDraw()
{
    const BusyCursor busy;
    m_surface.setSize(m_picMAP->size());
    m_surface.setDevicePixelRatio(m_picMAP->devicePixelRatioF());
    render::MapOptions options;
    options.element = currentElement();
    options.elementText = m_cboxElement->currentText().toStdString();
    options.declutter = m_chkDeclutter->isChecked();
    options.legend = m_chkLegend->isChecked();
    options.catalog = &m_state.catalog;
    const auto fault = m_surface.MapDraw(coastlinePath(), m_state.table, options);
    m_bandShown = false; // the redraw cleared it
    m_picMAP->update();
    if (fault)
        reportCoastlineFault(*fault);
}

// Told once per opening, after the drawing: a redraw comes at every resize step.
void frmMAP::reportCoastlineFault(const Fault& fault)
{
    if (m_faultReported)
        return;
    m_faultReported = true;
    const QString text = QString::fromStdString(m_state.catalog.msgCoastlineIncomplete + "\n"
                                                + DescribeFault(fault.detail, m_state.catalog.faults) + "\n"
                                                + m_state.catalog.msgCoastlineMissing);
    QTimer::singleShot(0, this, [this, text] { m_messages.warning(this, text); });
}

void frmMAP::onElementChosen() { MapDraw(); }

MapElement frmMAP::currentElement() const
{
    const int index = m_cboxElement->currentIndex();
    return index >= 0 && index < kMapElementCount ? static_cast<MapElement>(index) : MapElement::None;
}

void frmMAP::Rezoom()
{
    m_surface.setView(kFullView);
    m_cmdRezoom->hide();
    MapDraw();
}

void frmMAP::MapCopy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(m_surface.image());
}

GeoPoint frmMAP::mapPosition(const QPointF& position) const
{
    // Mouse positions are single precision, as the position texts and the station search expect.
    const GeoPoint at = m_surface.projection().toMap(position.x(), position.y());
    return {static_cast<float>(at.lon), static_cast<float>(at.lat)};
}

void frmMAP::toggleRubberBand()
{
    m_surface.drawRubberBand(m_bandStart, m_bandCorner);
    m_bandShown = !m_bandShown;
}

void frmMAP::pressOnMap(const QMouseEvent& event)
{
    // A zoomed map can be zoomed further, down to one degree square.
    if (event.button() != Qt::LeftButton)
        return;
    m_picMAP->setCursor(Qt::SizeFDiagCursor);
    if (m_bandShown)
        toggleRubberBand();
    const GeoPoint at = mapPosition(event.position());
    m_bandStart = BandStartAt(at.lon, at.lat);
    m_bandCorner = BandCornerAt(at.lon, at.lat);
    toggleRubberBand();
    m_dragging = true;
    m_picMAP->update();
}

void frmMAP::moveOnMap(const QMouseEvent& event)
{
    const GeoPoint at = mapPosition(event.position());
    if (m_dragging) {
        if (m_bandShown)
            toggleRubberBand();
        m_bandCorner = BandCornerAt(at.lon, at.lat);
        toggleRubberBand();
        m_picMAP->update();
    }
    QString info = QString::fromStdString(
        PositionInfoText(m_state.table, static_cast<float>(at.lon), static_cast<float>(at.lat)));
    info.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lblPosInfo->setText(info);
    // Everything else the station's report says is too much for the strip: it comes as the
    // map's tooltip, beside the mouse, in the interface language.
    const int row = StationAt(m_state.table, static_cast<float>(at.lon), static_cast<float>(at.lat));
    QString details;
    if (row > 0) {
        const auto i = static_cast<std::size_t>(row - 1);
        details = QString::fromStdString(StationInfoText(m_state.table.rows[i]) + StationValueLines(m_state.table.rows, i))
                      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                      .trimmed();
    }
    if (details != m_picMAP->toolTip())
        m_picMAP->setToolTip(details);
}

void frmMAP::releaseOnMap(const QMouseEvent& event)
{
    if (event.button() != Qt::LeftButton) {
        if (zoomed())
            Rezoom();
        return;
    }
    // A release without a drag of its own (its press came while zoomed) zooms nothing.
    const bool dragged = m_dragging;
    m_dragging = false;
    m_picMAP->setCursor(crosshairCursor());
    if (!dragged)
        return;
    const GeoPoint at = mapPosition(event.position());
    const auto view = ZoomView(m_bandStart, at.lon, at.lat);
    if (!view)
        return; // too small: the rubber band stays until the next drag or redraw
    m_surface.setView(*view);
    MapDraw();
    m_cmdRezoom->show();
}

// One wheel notch is one step; finer wheels add up to a notch first.
void frmMAP::wheelOnMap(const QWheelEvent& event)
{
    if (m_dragging)
        return;
    m_wheelTurn += event.angleDelta().y();
    const int steps = m_wheelTurn / QWheelEvent::DefaultDeltasPerStep;
    m_wheelTurn -= steps * QWheelEvent::DefaultDeltasPerStep;
    if (steps == 0)
        return;
    // Full precision here, not the single precision of mapPosition: a step is a scaling about
    // this point, and it has to land on the pointer's pixel again however deep the zoom goes.
    const GeoPoint at = m_surface.projection().toMap(event.position().x(), event.position().y());
    const MapView view = WheelZoomView(m_surface.view(), at.lon, at.lat, steps);
    if (view == m_surface.view())
        return;
    m_surface.setView(view);
    m_cmdRezoom->setVisible(view != kFullView);
    MapDraw();
    moveOnMap(QMouseEvent(QEvent::MouseMove, event.position(), event.globalPosition(), Qt::NoButton,
                          event.buttons(), event.modifiers()));
}

long frmMAP::stationAtPosition(const QPointF& position) const
{
    const GeoPoint at = mapPosition(position);
    const int row = StationAt(m_state.table, static_cast<float>(at.lon), static_cast<float>(at.lat));
    if (row <= 0)
        return 0;
    const std::int64_t number = WholeNumber(m_state.table.rows.stationNo(static_cast<std::size_t>(row - 1)));
    return number > 0 ? static_cast<long>(number) : 0;
}

void frmMAP::paintMap()
{
    // Moved to a screen of another pixel ratio: drawn again for it before it is shown.
    if (std::clamp(m_picMAP->devicePixelRatioF(), 1.0, 4.0) != m_surface.devicePixelRatio()
        && !m_surface.size().isEmpty())
        MapDraw();
    QPainter painter(m_picMAP);
    painter.fillRect(m_picMAP->rect(), render::MapSurface::kBackground);
    // The image knows its pixel ratio: it covers the surface's size in sharp device pixels.
    painter.drawImage(QPointF(0, 0), m_surface.image());
}

bool frmMAP::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_picMAP) {
        switch (event->type()) {
        case QEvent::Paint:
            paintMap();
            return true;
        case QEvent::Resize:
            if (!isMinimized())
                MapDraw();
            break;
        case QEvent::MouseButtonPress:
            pressOnMap(*static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseMove:
            moveOnMap(*static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::MouseButtonRelease:
            releaseOnMap(*static_cast<QMouseEvent*>(event));
            return true;
        case QEvent::Wheel:
            wheelOnMap(*static_cast<QWheelEvent*>(event));
            return true;
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_openHistory)
                if (const long station = stationAtPosition(mouse->position()); station > 0)
                    m_openHistory(station, this);
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace brisowell::app
