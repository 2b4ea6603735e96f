// Takes a picture of the main window as the program shows it, for the README:
//   brisowell-screenshot SETTINGS_FILE OUTPUT.png [WIDTHxHEIGHT [history:STATION | map:ELEMENT]]
// With history:STATION the picture is of the station history window over the data folder;
// with map:ELEMENT of the map window showing the element of that list position (0 temperature
// ... 7 station model ... 11 snow depth) for the reports the settings' file opens. The
// picture has the screen's device pixels: QT_SCALE_FACTOR=1.5 gives one and a half times as many.
// Run it under xvfb-run; it reads the reference files beside itself (the build's bin/).
// Without a size the window keeps the size start-up gives it (a first start: all twelve
// columns in view). BRISOWELL_SCREENSHOT_DARK=1 shows it with a dark palette, as a dark
// desktop theme gives one.
#include "app/common/user_messages.h"
#include "app/history/frm_history.h"
#include "app/main_window/frm_main.h"
#include "app/map_window/frm_map.h"
#include "core/build_info.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (qEnvironmentVariableIntValue("BRISOWELL_SCREENSHOT_DARK") == 1) {
        QApplication::setStyle(QStringLiteral("Fusion"));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(45, 45, 48));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        dark.setColor(QPalette::Base, QColor(30, 30, 32));
        dark.setColor(QPalette::AlternateBase, QColor(50, 50, 54));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        dark.setColor(QPalette::Button, QColor(60, 60, 64));
        dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
        dark.setColor(QPalette::HighlightedText, Qt::white);
        dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
        dark.setColor(QPalette::Mid, QColor(90, 90, 94));
        QApplication::setPalette(dark);
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SETTINGS_FILE OUTPUT.png [WIDTHxHEIGHT]\n", argv[0]);
        return 2;
    }
    brisowell::app::ProgramState state;
    state.build = brisowell::defaultBuildSettings();
    state.programFolder = QCoreApplication::applicationDirPath().toStdString();
    // Start-up moves the working folder to the data folder: resolve the paths first.
    state.settingsFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath().toStdString();
    const QString output = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();

    brisowell::app::DialogMessages messages;
    brisowell::app::frmMain window(state, messages);
    window.show();
    if (!window.startUp())
        return 1;
    int width = 0;
    int height = 0;
    if (argc > 3 && std::sscanf(argv[3], "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
        window.resize(width, height);
    auto settle = [] {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 800)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    settle();
    long station = 0;
    if (argc > 4 && std::sscanf(argv[4], "history:%ld", &station) == 1 && station > 0) {
        const auto* land = window.findChild<QComboBox*>("cmbLand");
        brisowell::app::FrmHistory history(state, station,
                                           {land ? land->currentText().toStdString() : std::string(),
                                            land ? land->currentIndex() : -1});
        history.resize(width > 0 ? width : 1100, height > 0 ? height : 850);
        history.show();
        history.Load();
        settle();
        return history.grab().save(output) ? 0 : 1;
    }
    int element = -1;
    if (argc > 4 && std::sscanf(argv[4], "map:%d", &element) == 1 && element >= 0) {
        brisowell::app::frmMAP map(state, messages);
        map.resize(width > 0 ? width : 692, height > 0 ? height : 440);
        map.show();
        if (auto* selector = map.findChild<QComboBox*>("cboxElement"))
            selector->setCurrentIndex(element);
        settle();
        return map.grab().save(output) ? 0 : 1;
    }
    if (!window.grab().save(output))
        return 1;
    return 0;
}
