// tarnivel: the board game in its window. Its one argument, when given, is a game record to open;
// --help and --version answer on standard output without opening a window, as GNU programs do.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/folder_owner.h"
#include "ui/desktop/translations.h"
#include "ui/game_files.h"
#include "ui/main_window.h"

namespace {

// How long a second start waits for the running program to take its file.
constexpr std::chrono::milliseconds kHandOverWait{3000};
// How long the last save may take at Quit before the program says that it waits for it.
constexpr std::chrono::milliseconds kSaveNotice{1000};

// What the command line asks for: the window, with the game record to open when one is named.
struct CommandLine {
    const char* file = nullptr;
};

void printHelp() {
    std::fputs(
        "Usage: tarnivel [OPTION]... [FILE]\n"
        "Play Tarnivel, a board game of Swords and Shields for two to four seats, people or\n"
        "computer. With FILE, a game saved with Save Game, open that game at start.\n"
        "\n"
        "  -h, --help     display this help and exit\n"
        "      --version  output version information and exit\n"
        "      --         end the options: the next argument is the FILE, even if it starts\n"
        "                 with a dash\n",
        stdout);
}

void printVersion() {
    std::fputs("tarnivel " TARNIVEL_VERSION
               "\n"
               "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
               "This is free software: you are free to change and redistribute it.\n"
               "There is NO WARRANTY, to the extent permitted by law.\n",
               stdout);
}

// Ends the program with status 2 after telling what is wrong with the command line.
[[noreturn]] void refuse(const char* what, const char* argument) {
    std::fprintf(stderr, "tarnivel: %s '%s'\nTry 'tarnivel --help' for more information.\n", what,
                 argument);
    std::exit(2);
}

// Reads the command line before any window exists, so that --help and --version need no display.
// Any other option, and a second file, is refused; "-" alone and whatever follows "--" are files.
CommandLine readCommandLine(int argc, char* argv[]) {
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (options && std::strcmp(argument, "--") == 0) {
            options = false;
            continue;
        }
        if (options && argument[0] == '-' && argument[1] != '\0') {
            if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
                printHelp();
                std::exit(std::fflush(stdout) == 0 ? 0 : 1);
            }
            if (std::strcmp(argument, "--version") == 0) {
                printVersion();
                std::exit(std::fflush(stdout) == 0 ? 0 : 1);
            }
            refuse(argument[1] == '-' ? "unrecognized option" : "invalid option", argument);
        }
        if (line.file != nullptr) {
            refuse("extra operand", argument);
        }
        line.file = argument;
    }
    return line;
}

}  // namespace

int main(int argc, char* argv[]) {
    const CommandLine line = readCommandLine(argc, argv);
    // Qt sees the program's name alone: the command line has been read, and a file named like one
    // of Qt's own options (-reverse, -style) stays a file.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // Docks and task bars match the windows to the desktop entry: on X11 by the window class,
    // which is the application's name (the entry's StartupWMClass), also when the executable
    // has been renamed; on Wayland by the desktop file name.
    QCoreApplication::setApplicationName(QStringLiteral("tarnivel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVEL_APP_ID));
    tarnivel::preferProportionalApplicationFont();
    const tarnivel::Translations translations(QLocale::system().uiLanguages());
    // Folder and file names are taken as the bytes the system gives, which need not be UTF-8.
    const std::string folder = tarnivel::stateFolder();
    const std::string file = line.file != nullptr ? std::string(line.file) : std::string();
    // One program per state folder: a second start hands its file to the first, and ends.
    tarnivel::FolderOwner owner(folder);
    auto outcome = tarnivel::FolderOwner::Outcome::NoLock;
    if (!folder.empty() && tarnivel::makeFolders(folder).ok()) {
        outcome = owner.take(file, kHandOverWait);
    }
    if (outcome == tarnivel::FolderOwner::Outcome::HandedOver) {
        return 0;
    }
    tarnivel::SteadyClock clock;
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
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
