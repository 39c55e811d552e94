// tarnivel: the board game in its window. Its one argument, when given, is a game record to open.
#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QStringList>

#include "records/record_keeper.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/translations.h"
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
    tarnivel::SteadyClock clock;
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    // The unfinished game is kept in the user's state folder and comes back at the next start.
    window.files().keepGamesIn(QFile::decodeName(tarnivel::stateFolder().c_str()));
    const QStringList arguments = QCoreApplication::arguments();
    window.start(arguments.size() > 1 ? arguments.at(1) : QString());
    return QApplication::exec();
}
