#include "app/frm_options.h"

#include "app/folder_browser.h"
#include "app/qt_text.h"
#include "app/twips.h"
#include "app/window_placement.h"
#include "core/common/round_half_even.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace brisowell::app {

namespace {

// The port text as the user's locale reads numbers, rounded half to even. Nothing for a
// text that is empty or not a number: the caller keeps the port it had.
std::optional<std::int32_t> portFromText(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double rounded = RoundHalfEven(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() || rounded > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

} // namespace

frmOptions::frmOptions(ProgramState& state, std::function<void()> settingsWrite, QWidget* parent)
    : QDialog(parent), m_state(state), m_settingsWrite(std::move(settingsWrite))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(qs(m_state.catalog.titleOptions));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    const int dpi = logicalDpi(this);
    auto px = [dpi](double twips) { return twipsToPixels(twips, dpi); };

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("SSTab1"));

    // Tab 0: the local data folder. The lists open at the stored folder, the one the label
    // shows, so OK without a change keeps it; the working folder (moved by the file dialog)
    // serves only when the stored folder is gone.
    auto* pathTab = new QWidget(m_tabs);
    const QString stored = qs(m_state.settings.LocalPath);
    m_browser = new FolderBrowser({QStringLiteral("boxDriveList"), QStringLiteral("boxDirList"),
                                   QStringLiteral("boxFileList")},
                                  !stored.isEmpty() && QFileInfo(stored).isDir() ? stored : QDir::currentPath(),
                                  pathTab);
    m_boxDriveList = m_browser->driveList();
    m_boxDirList = m_browser->folderList();
    m_boxFileList = m_browser->fileList();
    m_browser->setFilePattern(QStringLiteral("*.wmo;*.bufr;*.bin"));
    m_boxFileList->setEnabled(false);
    m_boxDirList->setMinimumSize(px(3000), px(2700));
    m_boxFileList->setMinimumSize(px(2400), px(2700));
    m_lblRohpfad = new QLabel(pathTab);
    m_lblRohpfad->setObjectName(QStringLiteral("lblRohpfad"));
    m_lblRohpfad->setFrameShape(QFrame::Panel);
    m_lblRohpfad->setFrameShadow(QFrame::Sunken);
    m_lblRohpfad->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lblRohpfad->setWordWrap(true);
    auto* folderColumn = new QVBoxLayout;
    folderColumn->addWidget(m_boxDriveList);
    folderColumn->addWidget(m_boxDirList, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(folderColumn, 3);
    lists->addWidget(m_boxFileList, 2);
    auto* pathLayout = new QVBoxLayout(pathTab);
    pathLayout->addWidget(m_lblRohpfad);
    pathLayout->addLayout(lists, 1);
    m_tabs->addTab(pathTab, QString());

    // Tab 1: the proxy.
    auto* proxyTab = new QWidget(m_tabs);
    m_chkProxyEnable = new QCheckBox(proxyTab);
    m_chkProxyEnable->setObjectName(QStringLiteral("chkProxyEnable"));
    m_txtProxyServer = new QLineEdit(proxyTab);
    m_txtProxyServer->setObjectName(QStringLiteral("txtProxyServer"));
    m_txtProxyPort = new QLineEdit(proxyTab);
    m_txtProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    m_txtProxyPort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtProxyPort->setMaxLength(5);
    m_txtProxyPort->setFixedWidth(px(900));
    auto* lblServer = new QLabel(QStringLiteral("Server"), proxyTab);
    lblServer->setObjectName(QStringLiteral("lblProxyServer"));
    lblServer->setBuddy(m_txtProxyServer);
    auto* lblPort = new QLabel(QStringLiteral("Port"), proxyTab);
    lblPort->setObjectName(QStringLiteral("lblProxyPort"));
    lblPort->setBuddy(m_txtProxyPort);
    auto* proxyGrid = new QGridLayout;
    proxyGrid->addWidget(lblServer, 0, 0);
    proxyGrid->addWidget(m_txtProxyServer, 0, 1);
    proxyGrid->addWidget(lblPort, 1, 0);
    proxyGrid->addWidget(m_txtProxyPort, 1, 1, Qt::AlignLeft);
    proxyGrid->setColumnStretch(1, 1);
    auto* proxyLayout = new QVBoxLayout(proxyTab);
    proxyLayout->addWidget(m_chkProxyEnable);
    proxyLayout->addLayout(proxyGrid);
    proxyLayout->addStretch(1);
    m_tabs->addTab(proxyTab, QStringLiteral("Proxy"));

    // Tab 2: general. Deleting old files is not offered; its controls stay disabled.
    auto* generalTab = new QWidget(m_tabs);
    m_chkLastFileToOpenFlag = new QCheckBox(generalTab);
    m_chkLastFileToOpenFlag->setObjectName(QStringLiteral("chkLastFileToOpenFlag"));
    m_chkDelOldFiles = new QCheckBox(qs(m_state.catalog.msgDeleteOldFiles), generalTab);
    m_chkDelOldFiles->setObjectName(QStringLiteral("chkDelOldFiles"));
    m_chkDelOldFiles->setEnabled(false);
    m_txtDelOldFiles = new QLineEdit(generalTab);
    m_txtDelOldFiles->setObjectName(QStringLiteral("txtDelOldFiles"));
    m_txtDelOldFiles->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtDelOldFiles->setMaxLength(3);
    m_txtDelOldFiles->setFixedWidth(px(600));
    m_delOldFilesUpDown = new QWidget(generalTab);
    m_delOldFilesUpDown->setObjectName(QStringLiteral("UpDown1"));
    auto* upDownLayout = new QVBoxLayout(m_delOldFilesUpDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* button = new QToolButton(m_delOldFilesUpDown);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(px(255), px(165));
        connect(button, &QToolButton::clicked, this, [this, arrow] { stepDelOldFiles(arrow == Qt::UpArrow ? 1 : -1); });
        upDownLayout->addWidget(button);
    }
    m_lblDays = new QLabel(qs(m_state.catalog.msgDays), generalTab);
    m_lblDays->setObjectName(QStringLiteral("lblDays"));
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addWidget(m_chkDelOldFiles);
    deleteRow->addWidget(m_txtDelOldFiles);
    deleteRow->addWidget(m_delOldFilesUpDown);
    deleteRow->addWidget(m_lblDays);
    deleteRow->addStretch(1);
    auto* generalLayout = new QVBoxLayout(generalTab);
    generalLayout->addWidget(m_chkLastFileToOpenFlag);
    generalLayout->addLayout(deleteRow);
    generalLayout->addStretch(1);
    m_tabs->addTab(generalTab, QString());

    m_cmdAbort = new QPushButton(this);
    m_cmdAbort->setObjectName(QStringLiteral("cmdAbort"));
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdAbort);
    buttons->addWidget(m_cmdOk);
    for (QPushButton* button : {m_cmdAbort, m_cmdOk})
        button->setMinimumSize(px(1215), px(375));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The click handlers also run when the program changes a box, as Load relies on.
    connect(m_chkProxyEnable, &QCheckBox::toggled, this, &frmOptions::chkProxyEnableClick);
    connect(m_chkLastFileToOpenFlag, &QCheckBox::toggled, this, &frmOptions::chkLastFileToOpenFlagClick);
    connect(m_chkDelOldFiles, &QCheckBox::toggled, this, &frmOptions::chkDelOldFilesClick);
    connect(m_browser, &FolderBrowser::pathChanged, this, &frmOptions::boxDirListChange);
    m_boxDirList->installEventFilter(this);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmOptions::cmdOkClick);
    connect(m_cmdAbort, &QPushButton::clicked, this, &QDialog::reject);

    Load();
}

void frmOptions::Load()
{
    m_chkProxyEnable->setChecked(m_state.settings.UseProxy);
    m_chkLastFileToOpenFlag->setChecked(m_state.settings.FileToOpenFlag);

    const Catalog& catalog = m_state.catalog;
    m_chkLastFileToOpenFlag->setText(qs(catalog.msgReopenLastFile));
    m_chkProxyEnable->setText(qs(catalog.msgUseProxy));
    m_cmdAbort->setText(qs(catalog.msgAbort));
    m_tabs->setTabText(0, qs(catalog.msgLocalPath));
    m_tabs->setTabText(2, qs(catalog.msgGeneral));
    m_tabs->setCurrentIndex(0);

    QDir::setCurrent(qs(m_state.settings.LocalPath));
    m_lblRohpfad->setText(QDir::toNativeSeparators(QDir::currentPath()));

    m_txtProxyServer->setText(qs(m_state.settings.ProxyServer));
    m_txtProxyPort->setText(QString::number(m_state.settings.ProxyPort));

    // Normalises UseProxy to "1" or "0" even when the dialog is cancelled.
    chkProxyEnableClick();
    chkDelOldFilesClick();
}

void frmOptions::chkProxyEnableClick()
{
    const bool on = m_chkProxyEnable->isChecked();
    m_state.settings.UseProxy = on;
    std::erase_if(m_state.settings.UnusualSwitchTexts, [](const BadSetting& b) { return b.key == "UseProxy"; });
    m_txtProxyServer->setEnabled(on);
    m_txtProxyPort->setEnabled(on);
}

void frmOptions::chkLastFileToOpenFlagClick()
{
    const bool on = m_chkLastFileToOpenFlag->isChecked();
    m_state.settings.FileToOpenFlag = on;
    std::erase_if(m_state.settings.UnusualSwitchTexts, [](const BadSetting& b) { return b.key == "FileToOpenFlag"; });
}

void frmOptions::chkDelOldFilesClick()
{
    const bool on = m_chkDelOldFiles->isChecked();
    m_txtDelOldFiles->setEnabled(on);
    m_delOldFilesUpDown->setEnabled(on);
    m_lblDays->setEnabled(on);
}

void frmOptions::boxDirListChange(const QString& path)
{
    m_lblRohpfad->setText(QDir::toNativeSeparators(path));
}

void frmOptions::stepDelOldFiles(int step)
{
    const int days = std::clamp(m_txtDelOldFiles->text().toInt() + step, 0, 999);
    m_txtDelOldFiles->setText(QString::number(days));
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the folder list takes its highlighted entry, so a folder clicked once and
    // then confirmed with OK is the one stored. Switching to another window is no leaving.
    if (watched == m_boxDirList && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_browser->takeHighlightedFolder();
    }
    return QDialog::eventFilter(watched, event);
}

void frmOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!m_placed) {
        m_placed = true;
        centreOnScreen(this);
    }
}

void frmOptions::cmdOkClick()
{
    // The highlighted folder counts also when OK is pressed without the focus leaving the list.
    m_browser->takeHighlightedFolder();
    const QString folder = m_browser->path();
    m_state.settings.LocalPath = QDir::toNativeSeparators(folder).toStdString();
    QDir::setCurrent(folder);
    m_state.settings.ProxyServer = m_txtProxyServer->text().toStdString();
    if (const std::optional<std::int32_t> port = portFromText(m_txtProxyPort->text()))
        m_state.settings.ProxyPort = *port;
    if (m_settingsWrite)
        m_settingsWrite();
    accept();
}

} // namespace brisowell::app
