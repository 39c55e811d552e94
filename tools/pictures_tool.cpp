// tarnivel-pictures DIR: writes every picture of the program into DIR as PNG files.
// tarnivel-pictures --icons DIR NAME: writes the program icon into the icon theme DIR, at every
// size a desktop asks for, as <size>x<size>/apps/NAME.png.
#include <QCoreApplication>
#include <QTextStream>

#include "tools/picture_export.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    QString error;
    if (arguments.size() == 2 && !arguments[1].startsWith(QLatin1Char('-'))) {
        error = tarnivel::writePictures(arguments[1]);
    } else if (arguments.size() == 4 && arguments[1] == QLatin1String("--icons")) {
        error = tarnivel::writeThemeIcons(arguments[2], arguments[3]);
    } else {
        err << "usage: tarnivel-pictures DIR | tarnivel-pictures --icons DIR NAME\n";
        return 2;
    }
    if (!error.isEmpty()) {
        err << "tarnivel-pictures: " << error << '\n';
        return 1;
    }
    return 0;
}
