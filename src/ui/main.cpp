// tarnivel: the board game in its window. Its one argument, when given, is a game record to open.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <string>

#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/folder_owner.h"
#include "ui/desktop/translations.h"
#include "ui/desktop/watched_clock.h"
#include "ui/game_files.h"
#include "ui/main_window.h"

namespace {

// How long a second start waits for the running program to take its file.
constexpr std::chrono::milliseconds kHandOverWait{3000};
// How long the last save may take at Quit before the program says that it waits for it.
constexpr std::chrono::milliseconds kSaveNotice{1000};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Docks and task bars match the windows to the desktop entry: on X11 by the window class,
    // which is the application's name (the entry's StartupWMClass), also when the executable
    // has been renamed; on Wayland by the desktop file name.
    QCoreApplication::setApplicationName(QStringLiteral("tarnivel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVEL_APP_ID));
    tarnivel::preferProportionalApplicationFont();
    const tarnivel::Translations translations(QLocale::system().uiLanguages());
    // Folder and file names are taken as the bytes the system gives, which need not be UTF-8.
    // The file named comes from argv, from which QApplication has taken its own options.
    const std::string folder = tarnivel::stateFolder();
    const std::string file = argc > 1 ? std::string(argv[1]) : std::string();
    // One program per state folder: a second start hands its file to the first, and ends.
    tarnivel::FolderOwner owner(folder);
    auto outcome = tarnivel::FolderOwner::Outcome::NoLock;
    if (!folder.empty() && tarnivel::makeFolders(folder).ok()) {
        outcome = owner.take(file, kHandOverWait);
    }
    if (outcome == tarnivel::FolderOwner::Outcome::HandedOver) {
        return 0;
    }
    tarnivel::SteadyClock steady;
    tarnivel::WatchedClock clock(steady);
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    window.watchPauses(clock);
    // The unfinished game is kept in the user's state folder and comes back at the next start.
    if (outcome == tarnivel::FolderOwner::Outcome::Unanswered) {
        window.files().keepNoGamesBesideAnother(folder);
    } else {
        window.files().keepGamesIn(folder);
    }
    QObject::connect(
        &owner, &tarnivel::FolderOwner::wanted, &window,
        [&window](const QByteArray& handed) { window.files().handedOver(handed.toStdString()); });
    window.start(file);
    const int status = QApplication::exec();
    // The window is gone; the last save may still be on its way to the disk, and the program
    // waits for it as long as it takes, saying so when that is long.
    if (!window.files().waitForSaves(kSaveNotice)) {
        std::fprintf(stderr, "tarnivel: waiting for the game to reach the disk...\n");
    }
    if (const std::string unsaved = window.files().finishSaving(); !unsaved.empty()) {
        std::fprintf(stderr, "tarnivel: the game could not be kept: %s\n", unsaved.c_str());
        return status != 0 ? status : 1;
    }
    return status;
}
