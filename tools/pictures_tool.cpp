// tarnivel-pictures DIR: writes every picture of the program into DIR as PNG files.
// tarnivel-pictures --icons DIR NAME: writes the program icon into the icon theme DIR, at every
// size a desktop asks for, as <size>x<size>/apps/NAME.png.
#include <QCoreApplication>
#include <QTextStream>

#include "tools/picture_export.h"
#include "tools/tool_options.h"
#include "tools/tool_output.h"

// Chooses between the two exports by the --icons option and the number of arguments, and returns 1
// with one line on standard error when anything fails.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes every picture of Tarnivel into DIR as PNG files: tile-000.png ... tile-271.png,\n"
        "block.png, logo.png, icon.png and the contact sheet sheet.png."));
    const QCommandLineOption icons(
        QStringLiteral("icons"),
        QStringLiteral("Writes the program icon into the icon theme DIR instead, at every size, as "
                       "<size>x<size>/apps/NAME.png."));
    parser.addOption(icons);
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The folder to write to."));
    // The last text is how the argument appears in the usage line; the brackets mark it as
    // optional, because it belongs to --icons.
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 QStringLiteral("The icon's name, with --icons."),
                                 QStringLiteral("[NAME]"));
    tarnivel::parseToolCommandLine(parser, app, QStringLiteral("tarnivel-pictures"));

    const QStringList arguments = parser.positionalArguments();
    QString error;
    // The count must fit the mode: one argument without --icons, two with it. A NAME without
    // --icons, or --icons without a NAME, gets the usage line instead of being ignored.
    if (!parser.isSet(icons) && arguments.size() == 1) {
        error = tarnivel::writePictures(arguments[0]);
    } else if (parser.isSet(icons) && arguments.size() == 2) {
        error = tarnivel::writeThemeIcons(arguments[0], arguments[1]);
    } else {
        tarnivel::exitWithUsage(
            QStringLiteral("tarnivel-pictures DIR | tarnivel-pictures --icons DIR NAME"));
    }
    // Standard output is closed here only if the export went well, so a failure there cannot
    // replace the reason the export gave.
    if (error.isEmpty()) {
        error = tarnivel::closeStandardOutput();
    }
    if (!error.isEmpty()) {
        QTextStream(stderr) << "tarnivel-pictures: " << error << '\n';
        return 1;
    }
    return 0;
}
