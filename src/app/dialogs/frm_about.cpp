#include "app/dialogs/frm_about.h"

#include "app/common/twips.h"
#include "app/common/user_messages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace brisowell::app {

namespace {

constexpr int kIconSize = 32; // pixels, the size of a window icon

// Stands in when the program has no window icon: a sun behind a cloud.
QPixmap drawnIcon(qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(kIconSize, kIconSize) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 140, 0), 1));
    painter.setBrush(QColor(255, 200, 0));
    painter.drawEllipse(QRectF(3, 3, 17, 17));
    painter.setPen(QPen(QColor(90, 100, 120), 1));
    painter.setBrush(QColor(235, 240, 248));
    QPainterPath cloud;
    cloud.addEllipse(QRectF(6, 15, 12, 11));
    cloud.addEllipse(QRectF(13, 10, 14, 14));
    cloud.addRoundedRect(QRectF(4, 19, 26, 9), 4.5, 4.5);
    painter.drawPath(cloud.simplified());
    return pixmap;
}

} // namespace

frmAbout::frmAbout(const ProgramState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_openUrl([](const QUrl& url) { QDesktopServices::openUrl(url); })
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Mouse moves over the background turn both links back to blue.
    setMouseTracking(true);

    m_picIcon = new QLabel(this);
    m_picIcon->setObjectName(QStringLiteral("picIcon"));
    m_picIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QIcon icon = parent ? parent->window()->windowIcon() : QApplication::windowIcon();
    m_picIcon->setPixmap(icon.isNull() ? drawnIcon(devicePixelRatioF())
                                       : icon.pixmap(QSize(kIconSize, kIconSize), devicePixelRatioF()));

    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblDescription = new QLabel(this);
    m_lblDescription->setObjectName(QStringLiteral("lblDescription"));
    m_lblDescription->setWordWrap(true);
    m_lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The palette's text colour, so a dark palette stays readable.
    for (QLabel* label : {m_lblTitle, m_lblDescription})
        label->setTextFormat(Qt::PlainText);

    m_lblMyURL = makeLinkLabel(QStringLiteral("lblMyURL"));
    m_lblAdviserURL = makeLinkLabel(QStringLiteral("lblAdviserURL"));

    m_separatorLine = new QFrame(this);
    m_separatorLine->setObjectName(QStringLiteral("Frame1"));
    m_separatorLine->setFrameShape(QFrame::HLine);
    m_separatorLine->setFrameShadow(QFrame::Sunken);

    m_lblSymbolsNotice = new QLabel(this);
    m_lblSymbolsNotice->setObjectName(QStringLiteral("lblSymbolsNotice"));
    m_lblSymbolsNotice->setTextFormat(Qt::PlainText);
    m_lblSymbolsNotice->setWordWrap(true);
    m_lblSymbolsNotice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = m_lblSymbolsNotice->font();
    small.setPointSizeF(7);
    m_lblSymbolsNotice->setFont(small);

    m_cmdOK = new QPushButton(this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    connect(m_cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    Load();
    placeControls();
}

QLabel* frmAbout::makeLinkLabel(const QString& name)
{
    auto* label = new QLabel(this);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(7.8);
    font.setUnderline(true);
    label->setFont(font);
    label->setCursor(Qt::PointingHandCursor);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    setTextColour(label, kLinkColour);
    return label;
}

void frmAbout::Load()
{
    setWindowTitle(applicationTitle());
    const CatalogWindows& texts = m_state.catalog.windows;
    m_lblTitle->setText(QString::fromStdString(FormatMessage(texts.lblAboutTitle, {m_state.build.version})));
    QString description = QString::fromStdString(m_state.catalog.msgAboutText);
    description.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_lblDescription->setText(description);
    m_lblSymbolsNotice->setText(QString::fromStdString(texts.lblSymbolsNotice));
    m_lblSymbolsNotice->setToolTip(QString::fromStdString(texts.tipSymbolsNotice));
    m_cmdOK->setText(QString::fromStdString(texts.cmdOk));
    m_lblMyURL->setText(QString::fromStdString(m_state.build.authorUrl));
    m_lblAdviserURL->setText(QString::fromStdString(m_state.build.adviserUrl));
    // A build without web pages shows no address rather than a placeholder.
    m_lblMyURL->setVisible(!m_state.build.authorUrl.empty());
    m_lblAdviserURL->setVisible(!m_state.build.adviserUrl.empty());
}

// The designed sizes are the least: a longer description or a larger font makes the box
// grow instead of cutting the text; the symbols notice sits left of the OK button.
void frmAbout::placeControls()
{
    const int dpi = logicalDpi(this);
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    m_picIcon->setMinimumSize(px(708), px(708));
    m_lblTitle->setMinimumHeight(px(360));
    m_lblDescription->setMinimumSize(px(3975), px(1440));
    m_lblSymbolsNotice->setMinimumWidth(px(4560 - 120 - 120));
    m_cmdOK->setMinimumSize(px(1020), px(345));

    auto* text = new QVBoxLayout;
    text->addWidget(m_lblTitle);
    text->addWidget(m_lblDescription, 1);
    // Only as wide as their addresses: beside them the mouse is over the background.
    text->addWidget(m_lblMyURL, 0, Qt::AlignLeft);
    text->addWidget(m_lblAdviserURL, 0, Qt::AlignLeft);
    auto* top = new QHBoxLayout;
    top->addWidget(m_picIcon, 0, Qt::AlignTop);
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_lblSymbolsNotice, 1);
    bottom->addWidget(m_cmdOK, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_separatorLine);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void frmAbout::setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && (link == m_lblMyURL || link == m_lblAdviserURL)) {
        switch (event->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
            setTextColour(link, kLinkHoverColour);
            break;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The label shows the very address it opens; the shell's answer is not needed.
            if (mouse->button() == Qt::LeftButton && link->rect().contains(mouse->position().toPoint())
                && !link->text().isEmpty() && m_openUrl)
                m_openUrl(QUrl(link->text()));
            return true;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::mouseMoveEvent(QMouseEvent* event)
{
    // Only the bare background counts: leaving a link onto another control keeps it red.
    if (!childAt(event->position().toPoint())) {
        setTextColour(m_lblMyURL, kLinkBackgroundColour);
        setTextColour(m_lblAdviserURL, kLinkBackgroundColour);
    }
    QDialog::mouseMoveEvent(event);
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    // Esc presses OK, as Enter does through the default button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cmdOK->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace brisowell::app
