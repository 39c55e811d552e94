// tarnivel: the board game in its window. Its one argument, when given, is a game record to open.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <string>

#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/translations.h"
#include "ui/desktop/watched_clock.h"
#include "ui/game_files.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Docks and task bars match the windows to the desktop entry: on X11 by the window class,
    // which is the application's name (the entry's StartupWMClass), also when the executable
    // has been renamed; on Wayland by the desktop file name.
    QCoreApplication::setApplicationName(QStringLiteral("tarnivel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVEL_APP_ID));
    tarnivel::preferProportionalApplicationFont();
    const tarnivel::Translations translations(QLocale::system().uiLanguages());
    tarnivel::SteadyClock steady;
    tarnivel::WatchedClock clock(steady);
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    window.watchPauses(clock);
    // The unfinished game is kept in the user's state folder and comes back at the next start.
    // Folder and file names are taken as the bytes the system gives, which need not be UTF-8.
    window.files().keepGamesIn(tarnivel::stateFolder());
    // The file named, as the bytes given (QApplication has taken its own options out of argv).
    const std::string file = argc > 1 ? std::string(argv[1]) : std::string();
    window.start(file);
    const int status = QApplication::exec();
    // The window is gone; the last save may still be on its way to the disk.
    if (const std::string unsaved = window.files().finishSaving(); !unsaved.empty()) {
        std::fprintf(stderr, "tarnivel: the game could not be kept: %s\n", unsaved.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}
