// tarnivel-pictures DIR: writes every picture of the program into DIR as PNG files.
#include <QCoreApplication>
#include <QTextStream>

#include "tools/picture_export.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: tarnivel-pictures DIR\n";
        return 2;
    }
    if (const QString error = tarnivel::writePictures(arguments[1]); !error.isEmpty()) {
        err << "tarnivel-pictures: " << error << '\n';
        return 1;
    }
    return 0;
}
