// tarnivel: the board game in its window. Its one argument, when given, is a game record to open;
// --help and --version answer on standard output without opening a window, as GNU programs do.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/translations.h"
#include "ui/desktop/watched_clock.h"
#include "ui/game_files.h"
#include "ui/main_window.h"

namespace {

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
    tarnivel::SteadyClock steady;
    tarnivel::WatchedClock clock(steady);
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    window.watchPauses(clock);
    // The unfinished game is kept in the user's state folder and comes back at the next start.
    window.files().keepGamesIn(QFile::decodeName(tarnivel::stateFolder().c_str()));
    window.start(line.file != nullptr ? QFile::decodeName(line.file) : QString());
    return QApplication::exec();
}
