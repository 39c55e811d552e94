// tarnivel: the board game in its window. The program takes no command line of its own.
#include <QApplication>
#include <QLocale>

#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/looks.h"
#include "ui/desktop/translations.h"
#include "ui/desktop/watched_clock.h"
#include "ui/main_window.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Docks and task bars match the windows to the desktop entry: on X11 by the window class,
    // which is the application's name (the entry's StartupWMClass), also when the executable
    // has been renamed; on Wayland by the desktop file name.
    QCoreApplication::setApplicationName(QStringLiteral("tarnivel"));
    QGuiApplication::setDesktopFileName(QStringLiteral(TARNIVEL_APP_ID));
    tarnivel::preferProportionalApplicationFont();
    const tarnivel::Translations translations(QLocale::system().uiLanguages(),
                                              tarnivel::translationsFolder());
    tarnivel::SteadyClock steady;
    tarnivel::WatchedClock clock(steady);
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    clock.watchDisplay([&window] { return window.lookForLostDisplay(); });
    window.start();
    return QApplication::exec();
}
