#include "app/main_window/frm_main.h"

#include "app/common/qt_text.h"
#include "app/common/twips.h"
#include "app/common/window_placement.h"
#include "app/dialogs/frm_about.h"
#include "app/dialogs/frm_fetch.h"
#include "app/dialogs/frm_file_select.h"
#include "app/dialogs/frm_options.h"
#include "app/grid/report_grid.h"
#include "app/grid/report_model.h"
#include "app/grid/visible_reports_model.h"
#include "app/history/frm_history.h"
#include "app/main_window/progress_box.h"
#include "app/map_window/frm_map.h"
#include "bufr/bufr_reader.h"
#include "core/common/error.h"
#include "core/common/numbers.h"
#include "core/common/text.h"
#include "core/decoding/bulletin_reader.h"
#include "core/decoding/grid_rows.h"
#include "core/reference/country_table.h"
#include "core/reference/station_directory.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>
#include <QVBoxLayout>

#include <fstream>

namespace brisowell::app {
namespace {

// Whether a file holds BUFR messages, by its first bytes (its name says nothing).
bool isBufrFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char start[kBufrSniffBytes] = {};
    in.read(start, sizeof start);
    return LooksLikeBufr(std::string_view(start, static_cast<std::size_t>(in.gcount())));
}

// Minimum outer size of the window, in twips.
constexpr int kMinOuterWidth = 8000;
constexpr int kMinOuterHeight = 5500;

} // namespace

frmMain::frmMain(ProgramState& state, UserMessages& messages, DecodingObserver* decoding, QWidget* parent)
    : QMainWindow(parent), m_state(state), m_messages(messages), m_decodingObserver(decoding)
{
    setObjectName("frmMain");
    setWindowTitle(applicationTitle());
    // The layout is designed in twips for a small dialog font; 8 points keeps captions inside.
    QFont small = font();
    small.setPointSize(8);
    setFont(small);
    createControls();
    createLayouts();
    createMenus();
    applyCaptions(); // the design captions until a language is loaded
    resize(px(9900), px(6432) + menuBar()->sizeHint().height());
}

frmMain::~frmMain() = default;

int frmMain::px(double twips) const { return twipsToPixels(twips, logicalDpi(this)); }

void frmMain::createControls()
{
    m_central = new QWidget(this);
    setCentralWidget(m_central);

    auto line = [this](const char* name) {
        auto* f = new QFrame(m_central);
        f->setObjectName(name);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        return f;
    };
    auto label = [this](const char* name) {
        auto* l = new QLabel(m_central);
        l->setObjectName(name);
        return l;
    };
    auto button = [this](const char* name) {
        auto* b = new QPushButton(m_central);
        b->setObjectName(name);
        return b;
    };

    m_topRule = line("FrameA");
    m_selectorRule = line("Frame2");
    m_cmbLand = new QComboBox(m_central);
    m_cmbLand->setObjectName("cmbLand");
    m_lblReadData = label("lblReadData");
    m_lblReadData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_cmdGrafik = button("cmdGrafik");
    m_cmdGrafik->setEnabled(false);
    m_cmdDisplay = button("cmdDisplay");
    m_cmdDisplay->setVisible(false);
    m_lblTermin = label("lblTermin");
    m_grid = new ReportGrid(m_central);
    // Until the first reports are shown, the empty table says how to get some.
    m_lblFirstStart = new QLabel(m_grid->viewport());
    m_lblFirstStart->setObjectName("lblFirstStart");
    m_lblFirstStart->setWordWrap(true);
    m_lblFirstStart->setAlignment(Qt::AlignCenter);
    m_lblFirstStart->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblFirstStart->setForegroundRole(QPalette::PlaceholderText);
    m_txtFilter = new QLineEdit(m_central);
    m_txtFilter->setObjectName("txtFilter");
    m_txtFilter->setClearButtonEnabled(true);
    m_lblRowCount = label("lblRowCount");
    m_lblRowCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(m_txtFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_grid->setFilter(text.toStdString()); });
    // Ctrl+F puts the cursor in the filter field from anywhere in the window; Esc there clears it.
    auto* findStation = new QAction(this);
    findStation->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    findStation->setShortcutContext(Qt::WindowShortcut);
    connect(findStation, &QAction::triggered, this, [this] {
        m_txtFilter->setFocus(Qt::ShortcutFocusReason);
        m_txtFilter->selectAll();
    });
    addAction(findStation);
    auto* clearFilter = new QAction(m_txtFilter);
    clearFilter->setShortcut(QKeySequence(Qt::Key_Escape));
    clearFilter->setShortcutContext(Qt::WidgetShortcut);
    connect(clearFilter, &QAction::triggered, m_txtFilter, &QLineEdit::clear);
    m_txtFilter->addAction(clearFilter);
    m_utcCaption = label("Label5");
    m_lblUTC = label("lblUTC");
    m_picTransfer = label("picTransfer");
    m_picTransfer->hide();
    m_cmdFetch = button("cmdFetch");
    m_cmdEnde = button("cmdEnde");
    m_picProgbar = new ProgressBox(m_central);
    m_picProgbar->hide();

    m_panelTime = new QLabel(this);
    m_panelTime->setObjectName("StatusBar1Panel1");
    m_panelConnection = new QLabel(this);
    m_panelConnection->setObjectName("StatusBar1Panel2");
    m_panelFile = new QLabel(this);
    m_panelFile->setObjectName("StatusBar1Panel3");
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(true);
    statusBar()->addWidget(m_panelTime);
    statusBar()->addWidget(m_panelConnection);
    statusBar()->addWidget(m_panelFile, 1);

    m_timerUhrzeit = new QTimer(this);
    m_timerUhrzeit->setObjectName("TimerUhrzeit");
    // Once a second, just after the second turns: the idle window wakes for nothing else.
    m_timerUhrzeit->setSingleShot(true);
    m_timerUhrzeit->setTimerType(Qt::PreciseTimer);
    connect(m_timerUhrzeit, &QTimer::timeout, this, &frmMain::updateClock);

    connect(m_cmbLand, &QComboBox::activated, this, &frmMain::onCountryChosen);
    connect(m_cmdDisplay, &QPushButton::clicked, this, &frmMain::ReadData);
    connect(m_cmdEnde, &QPushButton::clicked, this, &frmMain::quitWithQuestion);
    connect(m_cmdGrafik, &QPushButton::clicked, this, [this] {
        // Busy over the main window only: the map window keeps its own pointers meanwhile.
        setCursor(Qt::WaitCursor);
        frmMAP dialog(m_state, m_messages, this);
        dialog.setHistoryOpener([this](long station, QWidget* parent) { openStationHistory(station, parent); });
        dialog.exec();
        unsetCursor();
    });
    connect(m_cmdFetch, &QPushButton::clicked, this, &frmMain::cmdFetchClick);
    createDownload();
    connect(m_grid, &ReportGrid::copyRequested, this, &frmMain::GridCopy);
    // A row's history: double click, or the context menu of the table.
    for (QTableView* view : {static_cast<QTableView*>(m_grid), m_grid->frozenColumn()}) {
        connect(view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
            if (index.isValid())
                openHistory(m_grid->visibleModel()->sourceRow(index.row()));
        });
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
            const QModelIndex index = view->indexAt(at);
            if (!index.isValid())
                return;
            const int row = m_grid->visibleModel()->sourceRow(index.row());
            QMenu menu(this);
            QAction* history = menu.addAction(QString::fromStdString(m_state.catalog.history.mnuHistory));
            history->setObjectName("mnuHistory");
            if (menu.exec(view->viewport()->mapToGlobal(at)) == history)
                openHistory(row);
        });
    }
    // Connected last: the count lays the window out, which needs every control.
    connect(m_grid->visibleModel(), &VisibleReportsModel::rowsChosen, this, &frmMain::showRowCount);
}

void frmMain::openHistory(int tableRow)
{
    if (tableRow < 0 || static_cast<std::size_t>(tableRow) >= m_state.table.rows.size())
        return;
    const std::int64_t number = WholeNumber(m_state.table.rows.stationNo(static_cast<std::size_t>(tableRow)));
    if (number > 0)
        openStationHistory(static_cast<long>(number), this);
}

void frmMain::openStationHistory(long stationNumber, QWidget* parent)
{
    auto* window = new FrmHistory(m_state, stationNumber, selection(),
                                  parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Load();
    // From the modal map it is modal too, or the map would keep it from input.
    if (parent != this)
        window->exec();
    else
        window->show();
}

void frmMain::createMenus()
{
    auto action = [](QMenu* menu, const char* name) {
        auto* a = menu->addAction(QString());
        a->setObjectName(name);
        return a;
    };
    m_mnuDatei = menuBar()->addMenu(QString());
    m_mnuDatei->setObjectName("mnuDatei");
    m_mnuOpen = action(m_mnuDatei, "mnuOpen");
    m_mnuOpen->setShortcut(QKeySequence::Open);
    m_mnuOpen->setShortcutContext(Qt::WindowShortcut);
    m_mnuPrint = action(m_mnuDatei, "mnuPrint");
    m_mnuPrint->setEnabled(false);
    // Ctrl+P prints from anywhere in the window, and only while printing is possible.
    m_mnuPrint->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    m_mnuPrint->setShortcutContext(Qt::WindowShortcut);
    m_mnuDatei->addSeparator();
    m_mnuExit = action(m_mnuDatei, "mnuExit");

    m_mnuEdit = menuBar()->addMenu(QString());
    m_mnuEdit->setObjectName("mnuEdit");
    m_mnuCopy = action(m_mnuEdit, "mnuCopy");
    createExportActions();

    m_mnuView = menuBar()->addMenu(QString());
    m_mnuView->setObjectName("mnuView");
    const std::array<const char*, kColumnGroups> columnNames = {
        "mnuColumnStationNo", "mnuColumnCountry",  "mnuColumnPosition", "mnuColumnPrecipitation",
        "mnuColumnExtremes",  "mnuColumnPressure", "mnuColumnSunshine", "mnuColumnClouds",
        "mnuColumnPastWeather", "mnuColumnGround"};
    for (std::size_t g = 0; g < kColumnGroups; ++g) {
        m_mnuColumns[g] = action(m_mnuView, columnNames[g]);
        m_mnuColumns[g]->setCheckable(true);
        connect(m_mnuColumns[g], &QAction::toggled, this, &frmMain::onColumnsChosen);
    }

    m_mnuSettings = menuBar()->addMenu(QString());
    m_mnuSettings->setObjectName("mnuSettings");
    m_mnuOptions = action(m_mnuSettings, "mnuOptions");
    m_mnuLanguage = m_mnuSettings->addMenu(QString());
    m_mnuLanguage->setObjectName("mnuLanguage");
    m_mnuEnglish = action(m_mnuLanguage, "mnuEnglish");
    m_mnuGerman = action(m_mnuLanguage, "mnuGerman");
    m_mnuEnglish->setCheckable(true);
    m_mnuGerman->setCheckable(true);
    m_mnuGerman->setChecked(true);

    m_mnuHelp = menuBar()->addMenu("&?");
    m_mnuHelp->setObjectName("mnuHelp");
    m_mnuAbout = action(m_mnuHelp, "mnuAbout");

    connect(m_mnuOpen, &QAction::triggered, this, [this] {
        frmFileSelect dialog(m_state, this);
        dialog.exec();
        if (const std::optional<std::string>& file = dialog.chosenFile()) {
            // A bulletin file whose name is no observation time is refused before it becomes current, so
            // the table and the file to reopen stay those of the last good file.
            if (!isBufrFile(*file) && !ObservationTimeFromFileName(FileNameFromPath(*file))) {
                m_messages.beep();
                m_messages.warning(this, qs(FormatMessage(m_state.catalog.msgBadBulletinName, {*file})));
                return;
            }
            ReadFile(*file);
        }
    });
    connect(m_mnuPrint, &QAction::triggered, this, &frmMain::PrintCommand);
    connect(m_mnuExit, &QAction::triggered, this, &frmMain::quitWithQuestion);
    connect(m_mnuCopy, &QAction::triggered, this, &frmMain::GridCopy);
    connect(m_mnuOptions, &QAction::triggered, this, [this] {
        frmOptions dialog(m_state, [this] { SettingsWrite(true); }, this);
        dialog.exec();
    });
    connect(m_mnuGerman, &QAction::triggered, this, [this] { onLanguageChosen("de"); });
    connect(m_mnuEnglish, &QAction::triggered, this, [this] { onLanguageChosen("en"); });
    connect(m_mnuAbout, &QAction::triggered, this, [this] {
        frmAbout dialog(m_state, this);
        dialog.exec();
    });
}

bool frmMain::startUp()
{
    try {
        m_state.CsvSeparator = ',';
        m_mnuPrint->setEnabled(false);
        m_cmdDisplay->setEnabled(false);
        m_picProgbar->hide();
        m_picTransfer->hide();
        m_state.CurrentFile.clear();
        setWindowTitle(applicationTitle());
        m_frmFetch->fillLists(utcNow());

        m_state.stations = StlistRead(m_state.programFolder, "stationsliste_world.csv", m_state.CsvSeparator);
        m_state.countries = CountriesRead(m_state.programFolder, "countrylist.csv", m_state.CsvSeparator);
        m_cmbLand->clear();
        for (const CountryRow& row : m_state.countries.rows)
            m_cmbLand->addItem(qs(row.CountryName));
        m_cmbLand->setCurrentIndex(m_state.countries.preselected);

        const SettingsFromFile read =
            brisowell::SettingsRead(m_state.settingsFile,
                                    m_state.dataParent.empty() ? m_state.programFolder : m_state.dataParent,
                                    m_state.build.remoteUrl);
        m_state.settings = read.settings;
        if (const auto row = CountryRowOf(m_state.countries, m_state.settings.Country))
            m_cmbLand->setCurrentIndex(*row);
        m_grid->setColumnWidthsTwips(read.TableColSize);
        const ColumnChoice columns = m_state.settings.ColumnGroupShown;
        for (std::size_t g = 0; g < kColumnGroups; ++g) {
            const QSignalBlocker quiet(m_mnuColumns[g]);
            m_mnuColumns[g]->setChecked(columns[g]);
        }
        m_grid->setColumnChoice(columns);
        placeWindow();

        const QString localPath = qs(m_state.settings.LocalPath);
        if (!QFileInfo::exists(localPath) && !QDir().mkdir(localPath))
            throw CoreError(FaultDetail{FaultKind::DataFolderNotCreated, {m_state.settings.LocalPath}, 0, {}});
        if (!QDir::setCurrent(localPath))
            throw CoreError(FaultDetail{FaultKind::DataFolderNotEntered, {m_state.settings.LocalPath}, 0, {}});

        m_state.CurrentFile = read.FileToOpen;

        SettingsWrite();
        LanguageSet(m_state.settings.Language);
        updateClock();

        if (!read.FileToOpen.empty() && m_state.settings.FileToOpenFlag && QFileInfo::exists(qs(read.FileToOpen)))
            ReadData(); // what a click of cmdDisplay does, also while the button is disabled
        return true;
    } catch (const std::exception& e) {
        // The program ends here: the box speaks the settings' language (German while they are
        // unread), also when the failure came before the language was set.
        CatalogLoadForLanguage(m_state.catalog, m_state.settings.Language.empty() ? "de" : m_state.settings.Language,
                               m_state.build);
        m_messages.beep();
        m_messages.errorBox(this, errorBoxText(m_state.catalog, faultText(e, m_state.catalog), kErrorSource));
        return false;
    }
}

void frmMain::SettingsWrite(bool reportFailure)
{
    if (isVisible())
        storePlacement();
    try {
        brisowell::SettingsWrite(m_state.settingsFile, m_state.settings, m_state.CurrentFile,
                                 m_grid->columnWidthsTwips());
    } catch (const std::exception& e) {
        // The old file stays as it was; a write the user asked for must not fail silently.
        if (reportFailure)
            m_messages.warning(this, faultText(e, m_state.catalog));
    }
}

CountrySelection frmMain::selection() const
{
    // The entry by its German name, which the decoding knows it by, whatever the selector shows.
    const int k = m_cmbLand->currentIndex();
    const auto& rows = m_state.countries.rows;
    if (k >= 0 && k < static_cast<int>(rows.size()))
        return {rows[static_cast<std::size_t>(k)].CountryName, k};
    return {m_cmbLand->currentText().toStdString(), k};
}

void frmMain::LanguageSet(const std::string& code)
{
    // The selector's entries in the interface language.
    for (int k = 0; k < m_cmbLand->count() && k < static_cast<int>(m_state.countries.rows.size()); ++k)
        m_cmbLand->setItemText(k, qs(CountryNameIn(m_state.countries.rows[static_cast<std::size_t>(k)], code)));
    if (CatalogLoadForLanguage(m_state.catalog, code, m_state.build)) {
        loadQtTranslation(code);
        applyCaptions();
        m_mnuGerman->setChecked(code == "de");
        m_mnuEnglish->setChecked(code == "en");
    }
    m_state.settings.Language = code;
    SettingsWrite();
    GridFill();
}

QSize frmMain::firstStartSize() const
{
    // The grid's left edge and right margin, its columns, frame and vertical scroll bar, and
    // room for columns that widen to their longest word once the reports are shown.
    int gridWidth = 2 * m_grid->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 + px(900);
    for (int c = 0; c < m_grid->model()->columnCount(); ++c)
        gridWidth += m_grid->columnWidth(c);
    const QWidget* leftColumn = m_central->findChild<QWidget*>("selectorColumn");
    const int left = std::max(px(2100), leftColumn ? leftColumn->sizeHint().width() + px(48) : 0);
    return {left + gridWidth + px(90), px(10800)};
}

void frmMain::placeWindow()
{
    const Settings& s = m_state.settings;
    const QRect stored(px(s.WindowLeft), px(s.WindowTop), px(s.WindowWidth), px(s.WindowHeight));
    const QScreen* screen = QGuiApplication::screenAt(stored.center());
    if (s.WindowWidth > 0 && s.WindowHeight > 0 && screen) {
        // A place stored at another scale factor or on a larger screen is brought inside the
        // screen it is on, so the buttons at the window's edges stay reachable.
        setGeometry(ClampedToScreen(stored, screen->availableGeometry(), frameRoom()));
        if (s.WindowMaximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        QSize size = firstStartSize();
        if (screen)
            size = size.boundedTo(screen->availableGeometry().size() - frameRoom());
        resize(size);
        centreOnScreen(this);
    }
    m_placed = true;
}

QSize frmMain::frameRoom() const
{
    // The frame the window system adds, once it is known; before, room for a usual one.
    const QSize frame = frameGeometry().size() - geometry().size();
    return frame.isEmpty() ? QSize(16, 48) : frame;
}

void frmMain::storePlacement()
{
    if (!m_placed || isMinimized())
        return;
    Settings& s = m_state.settings;
    const int dpi = logicalDpi(this);
    // A maximised window keeps the size it returns to.
    const QRect normal = isMaximized() ? normalGeometry() : geometry();
    s.WindowLeft = pixelsToTwips(normal.left(), dpi);
    s.WindowTop = pixelsToTwips(normal.top(), dpi);
    s.WindowWidth = pixelsToTwips(normal.width(), dpi);
    s.WindowHeight = pixelsToTwips(normal.height(), dpi);
    s.WindowMaximized = isMaximized();
}

void frmMain::loadQtTranslation(const std::string& code)
{
    // Qt's own texts (Yes and No, the file dialogs) in the interface language: German
    // from Qt's translations, English as Qt has them.
    if (m_qtTranslation) {
        QCoreApplication::removeTranslator(m_qtTranslation.get());
        m_qtTranslation.reset();
    }
    if (code != "de")
        return;
    auto translation = std::make_unique<QTranslator>();
    if (translation->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translation.get());
        m_qtTranslation = std::move(translation);
    }
}

void frmMain::applyCaptions()
{
    m_lblFirstStart->setText(qs(m_state.catalog.msgFirstStart));
    const CatalogCaptions& c = m_state.catalog.captions;
    m_mnuDatei->setTitle(qs(c.mnuDatei));
    m_mnuOpen->setText(qs(c.mnuOpen));
    m_mnuPrint->setText(qs(c.mnuPrint));
    m_mnuExit->setText(qs(c.mnuExit));
    m_mnuEdit->setTitle(qs(c.mnuEdit));
    m_mnuCopy->setText(qs(c.mnuCopy));
    applyExportCaptions();
    m_mnuSettings->setTitle(qs(c.mnuSettings));
    m_mnuOptions->setText(qs(c.mnuOptions));
    m_mnuLanguage->setTitle(qs(c.mnuLanguage));
    m_mnuEnglish->setText(qs(c.mnuEnglish));
    m_mnuGerman->setText(qs(c.mnuGerman));
    m_mnuAbout->setText(qs(c.mnuAbout));
    m_cmdEnde->setText(qs(c.cmdEnde));
    m_cmdDisplay->setText(qs(c.cmdDisplay));
    m_cmdGrafik->setText(qs(c.cmdGrafik));
    m_cmdFetch->setText(qs(c.cmdFetch));
    m_utcCaption->setText(qs(c.Label5));
    m_mnuView->setTitle(qs(c.mnuView));
    m_mnuColumns[0]->setText(qs(c.mnuColumnStationNo));
    m_mnuColumns[1]->setText(qs(c.mnuColumnCountry));
    m_mnuColumns[2]->setText(qs(c.mnuColumnPosition));
    m_mnuColumns[3]->setText(qs(c.mnuColumnPrecipitation));
    m_mnuColumns[4]->setText(qs(c.mnuColumnExtremes));
    m_mnuColumns[5]->setText(qs(c.mnuColumnPressure));
    m_mnuColumns[6]->setText(qs(c.mnuColumnSunshine));
    m_mnuColumns[7]->setText(qs(c.mnuColumnClouds));
    m_mnuColumns[8]->setText(qs(c.mnuColumnPastWeather));
    m_mnuColumns[9]->setText(qs(c.mnuColumnGround));
    m_txtFilter->setPlaceholderText(qs(c.txtFilterHint));
    m_frmFetch->applyCaptions(c);
    showRowCount();
}

void frmMain::onColumnsChosen()
{
    ColumnChoice choice{};
    for (std::size_t g = 0; g < kColumnGroups; ++g)
        choice[g] = m_mnuColumns[g]->isChecked();
    m_state.settings.ColumnGroupShown = choice;
    m_grid->setColumnChoice(choice);
}

void frmMain::showRowCount()
{
    // Nothing to count before the first run.
    if (!m_grid->reportModel()->table()) {
        m_lblRowCount->clear();
        layoutControls();
        return;
    }
    const VisibleReportsModel* shown = m_grid->visibleModel();
    m_lblRowCount->setText(qs(FormatMessage(m_state.catalog.msgRowsShown,
                                            {std::to_string(shown->rowCount()),
                                             std::to_string(shown->unfilteredCount())})));
    layoutControls(); // room for the longer or shorter count
}

void frmMain::GridFill()
{
    m_grid->setWordWrap(true);
    m_grid->setCatalog(m_state.catalog, m_state.settings.Language); // the title row refits to them
}

void frmMain::GridCopy()
{
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    m_grid->setFocus();
    m_grid->selectAll();
    clipboard->setText(qs(m_grid->clipText()));
}

void frmMain::onCountryChosen()
{
    // Remembered for the next start.
    m_state.settings.Country = CountryKeyOf(m_state.countries, m_cmbLand->currentIndex());
    SettingsWrite();
    if (!m_state.CurrentFile.empty())
        ReadData();
}

void frmMain::onLanguageChosen(const std::string& code)
{
    LanguageSet(code);
    if (m_state.table.rows.empty())
        return;
    // The table keeps every report's values: its texts are made again in the new language,
    // the file is not read again. The sort and filter apply to the new texts.
    const BusyCursor busy(Qt::BusyCursor);
    ReformatRows(m_state.table.rows, m_state.catalog, m_state.countries);
    const auto& countries = m_state.countries.rows;
    const Session::Shown& shown = m_session.shown();
    m_grid->setReports(&m_state.table.rows, shown.rowVisible);
    if (shown.countryRow >= 0 && shown.countryRow < static_cast<int>(countries.size())) {
        m_lblTermin->setText(qs(std::string(CountryNameIn(countries[static_cast<std::size_t>(shown.countryRow)], code))
                                + ", " + FormatDateMinutes(shown.obsDateTime)));
        m_lblTermin->adjustSize();
        layoutControls();
    }
}

void frmMain::ReadData() { ReadFile(m_state.CurrentFile); }

void frmMain::ReadFile(const std::string& file)
{
    // A run asked for while one is under way (its progress lets events in) follows it, with
    // the file and selection asked for last.
    m_runFile = file;
    if (m_decoding) {
        m_rerunRequested = true;
        return;
    }
    m_decoding = true;
    do {
        m_rerunRequested = false;
        runDecodingOnce(m_runFile);
    } while (m_rerunRequested);
    m_decoding = false;
}

void frmMain::runDecodingOnce(const std::string& file)
{
    if (m_decodingObserver)
        m_decodingObserver->runStarted();
    if (file.empty()) {
        m_messages.warning(this, qs(m_state.catalog.msgNoDataLoaded));
        return;
    }
    const BusyCursor busy(Qt::BusyCursor);
    try {
        QElapsedTimer sinceRepaint;
        sinceRepaint.start();
        auto progress = [this, &sinceRepaint](const std::string& name, int i, int n) {
            // Let the label repaint and events arrive, but not after every one of
            // thousands of reports.
            if (i == 1 || i == n || sinceRepaint.elapsed() >= 40) {
                m_lblReadData->setText(qs(name) + "\r\n" + QString::number(i) + "/" + QString::number(n));
                QApplication::processEvents();
                sinceRepaint.restart();
            }
            if (m_decodingObserver)
                m_decodingObserver->reportDecoded(i, n);
        };
        showDecodeResult(m_session.run(file, selection(), m_cmbLand->currentIndex(), progress));
    } catch (const std::exception& e) {
        m_messages.beep();
        m_messages.errorBox(this, errorBoxText(m_state.catalog, faultText(e, m_state.catalog), kErrorSource));
        m_lblReadData->clear();
        keepShownSelection();
    }
}

void frmMain::keepShownSelection()
{
    // The table stays that of its file and country: the selector says so again.
    const int row = m_session.shown().countryRow;
    if (row >= 0 && row < m_cmbLand->count() && row != m_cmbLand->currentIndex()) {
        m_cmbLand->setCurrentIndex(row);
        m_state.settings.Country = CountryKeyOf(m_state.countries, row);
        SettingsWrite();
    }
}

void frmMain::showDecodeResult(DecodeResult&& result)
{
    m_lblReadData->clear();
    if (result.outcome != DecodeOutcome::Decoded) {
        m_messages.beep();
        m_messages.warning(this, qs(result.warning));
        keepShownSelection();
        return;
    }
    const Session::Shown& shown = m_session.shown();
    m_lblTermin->setText(qs(result.tableCaption));
    m_lblTermin->adjustSize();
    m_grid->setReports(&m_state.table.rows, shown.rowVisible);
    m_panelFile->setText(qs(shown.file));
    m_cmdDisplay->setEnabled(true);
    m_mnuPrint->setEnabled(true);
    m_grid->setVisible(true);
    m_lblFirstStart->hide();
    m_cmdGrafik->setEnabled(shown.mapEnabled);
}

void frmMain::quitWithQuestion()
{
    if (m_download.active()) {
        m_messages.beep();
        if (!m_messages.askYesNo(this, qs(m_state.catalog.msgQuitWhileDownloading)))
            return;
    }
    close();
}

void frmMain::closeEvent(QCloseEvent* event)
{
    {
        const BusyCursor busy;
        storePlacement();
        hide();
        SettingsWrite(true);
    }
    event->accept();
}

DateTime frmMain::utcNow() { return DateTime{QDateTime::currentSecsSinceEpoch()}; }

// The clock reads the system clock twice a tick, nothing more: the local time from Qt's
// own conversion, not from a scan of the time zone's year.
void frmMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDateTime local = now.toLocalTime();
    m_panelTime->setText(local.time().toString(QStringLiteral("HH:mm:ss")));
    m_lblUTC->setText(qs(FormatDateSeconds(DateTime{now.toSecsSinceEpoch()})));
    m_timerUhrzeit->start(1000 - static_cast<int>(now.time().msec()) + 5);
}

void frmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The minimum is an outer size; the frame the window system adds is known only now.
    const QSize frame = frameGeometry().size() - geometry().size();
    setMinimumSize(px(kMinOuterWidth) - frame.width(), px(kMinOuterHeight) - frame.height());
}

void frmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!isMinimized())
        layoutControls();
}

void frmMain::layoutControls()
{
    // Layouts place the controls; this only keeps the first-start hint over the grid's
    // visible area, which is no layout's child.
    const QRect viewport = m_grid->viewport()->rect();
    m_lblFirstStart->setGeometry(viewport.adjusted(viewport.width() / 8, 0, -viewport.width() / 8, 0));
}

void frmMain::createLayouts()
{
    // The selector column on the left, the grid with its band above and the progress bar
    // below on the right. Sizes start from the designed twips and grow with the font and
    // the texts, so nothing is cut at a larger font or scale factor.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(px(60), px(45), 0, px(200));
    left->setSpacing(px(60));
    m_cmbLand->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cmbLand->setMinimumContentsLength(14);
    left->addWidget(m_cmbLand);
    m_lblReadData->setWordWrap(true);
    m_lblReadData->setMinimumHeight(px(372));
    left->addWidget(m_lblReadData);
    left->addWidget(m_cmdDisplay);
    for (QPushButton* b : {m_cmdGrafik, m_cmdFetch, m_cmdEnde})
        b->setMinimumSize(px(1092), px(336));
    left->addWidget(m_cmdGrafik, 0, Qt::AlignHCenter);
    left->addWidget(m_selectorRule);
    left->addStretch(1);
    left->addWidget(m_utcCaption);
    left->addWidget(m_lblUTC);
    // The activity sign beside the button takes its room while hidden too, so the button
    // does not jump when a download starts; a blank of its width on the other side keeps
    // the button centred like the others.
    m_picTransfer->setFixedSize(px(465), px(465));
    QSizePolicy keep = m_picTransfer->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_picTransfer->setSizePolicy(keep);
    auto* fetchRow = new QHBoxLayout;
    fetchRow->setSpacing(px(12));
    fetchRow->addStretch(1);
    fetchRow->addSpacing(px(465) + px(12));
    fetchRow->addWidget(m_cmdFetch);
    fetchRow->addWidget(m_picTransfer);
    fetchRow->addStretch(1);
    left->addLayout(fetchRow);
    left->addWidget(m_cmdEnde, 0, Qt::AlignHCenter);
    auto* leftColumn = new QWidget(m_central);
    leftColumn->setObjectName("selectorColumn");
    leftColumn->setLayout(left);
    leftColumn->setMinimumWidth(px(2052));
    leftColumn->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    auto* band = new QHBoxLayout;
    band->setSpacing(px(60));
    band->addWidget(m_lblTermin);
    band->addStretch(1);
    band->addWidget(m_lblRowCount);
    m_txtFilter->setMinimumWidth(px(900));
    m_txtFilter->setMaximumWidth(px(3400));
    m_txtFilter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    band->addWidget(m_txtFilter, 2);
    auto* right = new QVBoxLayout;
    right->setContentsMargins(px(48), px(15), px(90), px(90));
    right->setSpacing(px(15));
    right->addLayout(band);
    right->addWidget(m_grid, 1);
    keep = m_picProgbar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_picProgbar->setSizePolicy(keep);
    m_picProgbar->setFixedHeight(std::max(px(252), fontMetrics().height() + 4));
    right->addWidget(m_picProgbar);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(leftColumn);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(m_central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(m_topRule);
    outer->addLayout(body, 1);
}

} // namespace brisowell::app
