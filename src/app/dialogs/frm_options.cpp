#include "app/dialogs/frm_options.h"

#include "app/common/qt_text.h"
#include "app/common/window_placement.h"
#include "app/dialogs/folder_browser.h"
#include "core/common/round_half_even.h"
#include "core/shell/settings_table.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPalette>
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
#include <stdexcept>
#include <string>
#include <utility>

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

// The declaration of a key this dialog shows; the keys are this file's own.
const SettingDecl& declOf(std::string_view key)
{
    const SettingDecl* decl = FindSetting(key);
    if (!decl)
        throw std::logic_error("no setting " + std::string(key));
    return *decl;
}

// A width for a text box of that many digits in the box's own font, with the frame and
// margins the box's style adds (its preferred width is that of 17 "x").
int digitsWidth(const QLineEdit& edit, int digits)
{
    const QFontMetrics metrics = edit.fontMetrics();
    const int frame = edit.sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x'));
    return std::max(0, frame) + metrics.horizontalAdvance(QString(digits, QLatin1Char('0')));
}

QString faultMessage(const CatalogOptions& texts, SettingFault fault, const SettingDecl& decl,
                     const std::string& label, const std::string& text)
{
    switch (fault) {
    case SettingFault::NotANumber:
        return qs(FormatMessage(texts.msgNotANumber,
                                {label, std::to_string(decl.range.min), std::to_string(decl.range.max)}));
    case SettingFault::NotAnAddress:
        return qs(FormatMessage(texts.msgNotAnAddress, {label}));
    case SettingFault::NotAServerFolder:
        return qs(FormatMessage(texts.msgNotAServerFolder, {label}));
    case SettingFault::NotAPattern:
        return qs(FormatMessage(texts.msgNotAPattern, {label}));
    case SettingFault::NotAReadableFile:
        return qs(FormatMessage(texts.msgNotAReadableFile, {label, text}));
    case SettingFault::TooLong:
        return qs(FormatMessage(texts.msgTooLong, {label, std::to_string(SettingMaxLength(decl))}));
    case SettingFault::NotASwitch:
    case SettingFault::None:
        break;
    }
    return qs(label);
}

} // namespace

frmOptions::frmOptions(ProgramState& state, std::function<void()> settingsWrite, QWidget* parent)
    : QDialog(parent), m_state(state), m_settingsWrite(std::move(settingsWrite))
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(qs(m_state.catalog.titleOptions));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    const CatalogOptions& texts = m_state.catalog.options;
    const QFontMetrics metrics(font());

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
    // Room for a dozen names of a usual length, in the dialog's own font.
    m_boxDirList->setMinimumSize(metrics.averageCharWidth() * 28, metrics.lineSpacing() * 12);
    m_boxFileList->setMinimumSize(metrics.averageCharWidth() * 22, metrics.lineSpacing() * 12);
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

    m_tabs->addTab(makeProxyTab(), qs(texts.tabProxy));
    m_tabs->addTab(makeGeneralTab(), QString());
    m_tabs->addTab(makeArchiveTab(), qs(texts.tabArchive));

    // Why OK did not store the values; the field it names has the focus.
    m_lblFault = new QLabel(this);
    m_lblFault->setObjectName(QStringLiteral("lblFault"));
    m_lblFault->setWordWrap(true);
    m_lblFault->setTextFormat(Qt::PlainText);
    QPalette faultColours = m_lblFault->palette();
    faultColours.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x20));
    m_lblFault->setPalette(faultColours);
    m_lblFault->hide();

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->setObjectName(QStringLiteral("buttons"));
    m_cmdOk = m_buttons->button(QDialogButtonBox::Ok);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdAbort = m_buttons->button(QDialogButtonBox::Cancel);
    m_cmdAbort->setObjectName(QStringLiteral("cmdAbort"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(m_lblFault);
    layout->addWidget(m_buttons);

    // The check box's handler also runs when the program changes the box, as Load relies on.
    connect(m_chkProxyEnable, &QCheckBox::toggled, this, &frmOptions::chkProxyEnableClick);
    connect(m_chkDelOldFiles, &QCheckBox::toggled, this, &frmOptions::chkDelOldFilesClick);
    connect(m_browser, &FolderBrowser::pathChanged, this, &frmOptions::boxDirListChange);
    m_boxDirList->installEventFilter(this);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &frmOptions::cmdOkClick);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    Load();
}

QLineEdit* frmOptions::addKeyField(QFormLayout* form, std::string_view key, std::string CatalogOptions::*label,
                                   QWidget* tab, QWidget* beside)
{
    const QString name = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    auto* edit = new QLineEdit(tab);
    edit->setObjectName(QStringLiteral("txt") + name);
    auto* caption = new QLabel(qs(m_state.catalog.options.*label), tab);
    caption->setObjectName(QStringLiteral("lbl") + name);
    caption->setBuddy(edit);
    if (beside) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(beside);
        form->addRow(caption, row);
    } else {
        form->addRow(caption, edit);
    }
    // A text is cut after 255 characters when the file is read: the field takes no more.
    // Paths are never cut, and the check names one that is too long.
    const SettingDecl& decl = declOf(key);
    if (SettingMaxLength(decl) == ProfileFile::kMaxValueLength)
        edit->setMaxLength(static_cast<int>(ProfileFile::kMaxValueLength));
    // A message about a field no longer fits once the user changes it.
    connect(edit, &QLineEdit::textEdited, this, [this] { showFault({}); });
    m_fields.push_back({key, label, tab, edit});
    return edit;
}

QWidget* frmOptions::makeProxyTab()
{
    const CatalogOptions& texts = m_state.catalog.options;
    auto* tab = new QWidget(m_tabs);
    m_chkProxyEnable = new QCheckBox(tab);
    m_chkProxyEnable->setObjectName(QStringLiteral("chkProxyEnable"));
    auto* form = new QFormLayout;
    m_txtProxyServer = addKeyField(form, "ProxyServer", &CatalogOptions::lblProxyServer, tab);
    m_txtProxyPort = new QLineEdit(tab);
    m_txtProxyPort->setObjectName(QStringLiteral("txtProxyPort"));
    m_txtProxyPort->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtProxyPort->setMaxLength(5);
    m_txtProxyPort->setFixedWidth(digitsWidth(*m_txtProxyPort, 7));
    auto* lblPort = new QLabel(qs(texts.lblProxyPort), tab);
    lblPort->setObjectName(QStringLiteral("lblProxyPort"));
    lblPort->setBuddy(m_txtProxyPort);
    form->addRow(lblPort, m_txtProxyPort);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(m_chkProxyEnable);
    layout->addLayout(form);
    layout->addStretch(1);
    return tab;
}

// Deleting old files is not offered; its controls stay disabled.
QWidget* frmOptions::makeGeneralTab()
{
    auto* tab = new QWidget(m_tabs);
    m_chkLastFileToOpenFlag = new QCheckBox(tab);
    m_chkLastFileToOpenFlag->setObjectName(QStringLiteral("chkLastFileToOpenFlag"));
    m_chkDelOldFiles = new QCheckBox(qs(m_state.catalog.msgDeleteOldFiles), tab);
    m_chkDelOldFiles->setObjectName(QStringLiteral("chkDelOldFiles"));
    m_chkDelOldFiles->setEnabled(false);
    m_txtDelOldFiles = new QLineEdit(tab);
    m_txtDelOldFiles->setObjectName(QStringLiteral("txtDelOldFiles"));
    m_txtDelOldFiles->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_txtDelOldFiles->setMaxLength(3);
    m_txtDelOldFiles->setFixedWidth(digitsWidth(*m_txtDelOldFiles, 5));
    m_delOldFilesUpDown = new QWidget(tab);
    m_delOldFilesUpDown->setObjectName(QStringLiteral("UpDown1"));
    auto* upDownLayout = new QVBoxLayout(m_delOldFilesUpDown);
    upDownLayout->setContentsMargins(0, 0, 0, 0);
    upDownLayout->setSpacing(0);
    // Two arrows as high as the text box together.
    const int arrowHeight = m_txtDelOldFiles->sizeHint().height() / 2;
    for (const Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
        auto* button = new QToolButton(m_delOldFilesUpDown);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(arrowHeight * 3 / 2, arrowHeight);
        connect(button, &QToolButton::clicked, this, [this, arrow] { stepDelOldFiles(arrow == Qt::UpArrow ? 1 : -1); });
        upDownLayout->addWidget(button);
    }
    m_lblDays = new QLabel(qs(m_state.catalog.msgDays), tab);
    m_lblDays->setObjectName(QStringLiteral("lblDays"));
    auto* deleteRow = new QHBoxLayout;
    deleteRow->addWidget(m_chkDelOldFiles);
    deleteRow->addWidget(m_txtDelOldFiles);
    deleteRow->addWidget(m_delOldFilesUpDown);
    deleteRow->addWidget(m_lblDays);
    deleteRow->addStretch(1);
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(m_chkLastFileToOpenFlag);
    layout->addLayout(deleteRow);
    layout->addStretch(1);
    return tab;
}

// The archive the downloads come from, and the limits that end a download.
QWidget* frmOptions::makeArchiveTab()
{
    const CatalogOptions& texts = m_state.catalog.options;
    auto* tab = new QWidget(m_tabs);
    auto hint = [tab](const std::string& text, const char* name) {
        auto* label = new QLabel(qs(text), tab);
        label->setObjectName(QString::fromLatin1(name));
        label->setWordWrap(true);
        label->setEnabled(false); // greyed: an explanation, not a value
        return label;
    };

    auto* server = new QGroupBox(qs(texts.grpServer), tab);
    server->setObjectName(QStringLiteral("grpServer"));
    auto* serverForm = new QFormLayout(server);
    addKeyField(serverForm, "RemoteURL", &CatalogOptions::lblRemoteURL, tab);
    addKeyField(serverForm, "RemotePath", &CatalogOptions::lblRemotePath, tab);
    addKeyField(serverForm, "RemoteName", &CatalogOptions::lblRemoteName, tab);
    serverForm->addRow(QString(), hint(texts.hintRemoteName, "lblRemoteNameHint"));
    auto* browse = new QPushButton(qs(texts.cmdBrowse), tab);
    browse->setObjectName(QStringLiteral("cmdBrowseCAFile"));
    browse->setAutoDefault(false);
    m_txtCAFile = addKeyField(serverForm, "CAFile", &CatalogOptions::lblCAFile, tab, browse);
    serverForm->addRow(QString(), hint(texts.hintCAFile, "lblCAFileHint"));
    connect(browse, &QPushButton::clicked, this, &frmOptions::cmdBrowseCAFileClick);

    auto* limits = new QGroupBox(qs(texts.grpLimits), tab);
    limits->setObjectName(QStringLiteral("grpLimits"));
    auto* limitsForm = new QFormLayout(limits);
    const std::pair<std::string_view, std::string CatalogOptions::*> numbers[] = {
        {kTimeoutRange.key, &CatalogOptions::lblTimeout},
        {kMaxTimeRange.key, &CatalogOptions::lblMaxTime},
        {kSpeedLimitRange.key, &CatalogOptions::lblSpeedLimit},
        {kSpeedTimeRange.key, &CatalogOptions::lblSpeedTime},
        {kMaxSizeRange.key, &CatalogOptions::lblMaxSize},
    };
    for (const auto& [key, label] : numbers) {
        QLineEdit* edit = addKeyField(limitsForm, key, label, tab);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setFixedWidth(digitsWidth(*edit, 12)); // the largest allowed has ten digits
    }

    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(server);
    layout->addWidget(limits);
    layout->addStretch(1);
    return tab;
}

void frmOptions::Load()
{
    const Catalog& catalog = m_state.catalog;
    m_chkProxyEnable->setChecked(m_state.settings.UseProxy);
    m_chkLastFileToOpenFlag->setChecked(m_state.settings.FileToOpenFlag);
    m_chkLastFileToOpenFlag->setText(qs(catalog.msgReopenLastFile));
    m_chkProxyEnable->setText(qs(catalog.msgUseProxy));
    m_cmdOk->setText(qs(catalog.windows.cmdOk));
    m_cmdAbort->setText(qs(catalog.msgAbort));
    m_tabs->setTabText(0, qs(catalog.msgLocalPath));
    m_tabs->setTabText(2, qs(catalog.msgGeneral));
    m_tabs->setCurrentIndex(0);

    QDir::setCurrent(qs(m_state.settings.LocalPath));
    m_lblRohpfad->setText(QDir::toNativeSeparators(QDir::currentPath()));

    // Each field shows the text the file holds for its key, a value that could not be used
    // included: OK then names it until it is put right.
    const SettingsFromFile values{m_state.settings, {}, {}, {}};
    for (const KeyField& field : m_fields)
        field.edit->setText(qs(SettingText(declOf(field.key), values)));
    m_txtProxyPort->setText(QString::number(m_state.settings.ProxyPort));

    chkProxyEnableClick();
    chkDelOldFilesClick();
}

void frmOptions::chkProxyEnableClick()
{
    const bool on = m_chkProxyEnable->isChecked();
    m_txtProxyServer->setEnabled(on);
    m_txtProxyPort->setEnabled(on);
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

void frmOptions::cmdBrowseCAFileClick()
{
    const CatalogOptions& texts = m_state.catalog.options;
    const QString current = m_txtCAFile->text().trimmed();
    const QString chosen = QFileDialog::getOpenFileName(
        this, qs(texts.titleCAFile), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        qs(texts.filterCAFile));
    if (chosen.isEmpty())
        return;
    m_txtCAFile->setText(QDir::toNativeSeparators(chosen));
    showFault({});
}

void frmOptions::showFault(const QString& message)
{
    m_lblFault->setText(message);
    m_lblFault->setVisible(!message.isEmpty());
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
    // Every field is stored into a copy first: the program's settings change only when all
    // of them can be stored.
    SettingsFromFile edited{m_state.settings, {}, {}, {}};
    for (const KeyField& field : m_fields) {
        const SettingDecl& decl = declOf(field.key);
        const std::string text = field.edit->text().toStdString();
        const SettingFault fault = StoreSettingText(decl, text, edited);
        if (fault != SettingFault::None) {
            m_tabs->setCurrentWidget(field.tab);
            field.edit->setFocus();
            field.edit->selectAll();
            showFault(faultMessage(m_state.catalog.options, fault, decl, m_state.catalog.options.*field.label,
                                   CleanProfileText(text)));
            return;
        }
    }
    StoreSettingText(declOf("UseProxy"), m_chkProxyEnable->isChecked() ? "1" : "0", edited);
    StoreSettingText(declOf("FileToOpenFlag"), m_chkLastFileToOpenFlag->isChecked() ? "1" : "0", edited);
    if (const std::optional<std::int32_t> port = portFromText(m_txtProxyPort->text()))
        edited.settings.ProxyPort = *port;
    // The highlighted folder counts also when OK is pressed without the focus leaving the list.
    m_browser->takeHighlightedFolder();
    const QString folder = m_browser->path();
    edited.settings.LocalPath = QDir::toNativeSeparators(folder).toStdString();

    showFault({});
    m_state.settings = std::move(edited.settings);
    QDir::setCurrent(folder);
    if (m_settingsWrite)
        m_settingsWrite();
    accept();
}

} // namespace brisowell::app
