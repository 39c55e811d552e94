// tarnivel: the board game in its window. The program takes no command line of its own.
#include <QApplication>
#include <QLocale>

#include "flow/clock.h"
#include "flow/random.h"
#include "ui/main_window.h"
#include "ui/translations.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const tarnivel::Translations translations(QLocale::system().uiLanguages(),
                                              tarnivel::translationsFolder());
    tarnivel::SteadyClock clock;
    tarnivel::XoshiroRandom random;
    tarnivel::MainWindow window(clock, random);
    window.start();
    return QApplication::exec();
}
