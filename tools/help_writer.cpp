// tarnivel-help SOURCE OUTPUT: writes the help document. SOURCE is HTML in which a picture of the
// program is named by a placeholder; OUTPUT gets the same HTML with each placeholder replaced by
// that picture as an embedded PNG, so that the document is one file that needs no other. OUTPUT
// "-" is standard output.
//
// Placeholders: {{tile SEAT ROTATION TILE}} (a tile picture), {{block}} (the barred-cell
// picture) and {{logo}} (the About logo).
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include "seams/whole_file.h"
#include "tools/tool_options.h"
#include "tools/tool_output.h"
#include "ui/board/pictures.h"

namespace {

// The largest source accepted: many times the size of the real ones.
constexpr std::size_t kMaxSourceBytes = 16 * 1024 * 1024;

QString dataUrl(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the help document of Tarnivel: the HTML of SOURCE with every picture placeholder\n"
        "({{tile SEAT ROTATION TILE}}, {{block}}, {{logo}}) replaced by the picture, embedded."));
    parser.addPositionalArgument(QStringLiteral("SOURCE"), QStringLiteral("The HTML to read."));
    parser.addPositionalArgument(
        QStringLiteral("OUTPUT"),
        QStringLiteral("The document to write ('-' for standard output)."));
    tarnivel::parseToolCommandLine(parser, app, QStringLiteral("tarnivel-help"));
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2) {
        tarnivel::exitWithUsage(QStringLiteral("tarnivel-help SOURCE OUTPUT"));
    }
    const QString& sourcePath = arguments[0];
    const QString& outputPath = arguments[1];
    QTextStream err(stderr);
    std::string source;
    if (const tarnivel::FileResult read = tarnivel::readRegularFile(
            QFile::encodeName(sourcePath).toStdString(), kMaxSourceBytes, source);
        !read.ok()) {
        err << "tarnivel-help: " << QString::fromLocal8Bit(read.error) << '\n';
        return 1;
    }
    const QString html = QString::fromUtf8(source);

    const tarnivel::PictureBank bank;
    static const QRegularExpression placeholder(
        QStringLiteral(R"(\{\{(?:tile ([0-3]) ([0-3]) (\d{1,2})|(block)|(logo))\}\})"));
    QString written;
    qsizetype from = 0;
    for (auto match = placeholder.globalMatch(html); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        written += html.mid(from, found.capturedStart() - from);
        from = found.capturedEnd();
        if (found.hasCaptured(4)) {
            written += dataUrl(bank.imgBlock());
        } else if (found.hasCaptured(5)) {
            written += dataUrl(tarnivel::composeLogo());
        } else {
            const int tile = found.captured(3).toInt();
            if (tile >= tarnivel::kTiles) {
                err << "tarnivel-help: no tile " << tile << '\n';
                return 1;
            }
            written += dataUrl(bank.imgSource(tarnivel::pictureIndex(
                found.captured(1).toInt(), found.captured(2).toInt(), tile)));
        }
    }
    written += html.mid(from);
    if (written.contains(QStringLiteral("{{"))) {
        err << "tarnivel-help: unknown placeholder in " << sourcePath << '\n';
        return 1;
    }

    QString error = tarnivel::writeToolOutput(outputPath, written.toUtf8());
    if (error.isEmpty()) {
        error = tarnivel::closeStandardOutput();
    }
    if (!error.isEmpty()) {
        err << "tarnivel-help: " << error << '\n';
        return 1;
    }
    return 0;
}
