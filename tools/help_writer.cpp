// tarnivel-help SOURCE OUTPUT: writes the help document. SOURCE is HTML in which a picture of the
// program is named by a placeholder; OUTPUT gets the same HTML with each placeholder replaced by
// that picture as an embedded PNG, so that the document is one file that needs no other.
//
// Placeholders: {{tile SEAT ROTATION TILE}} (a tile picture), {{block}} (the barred-cell
// picture) and {{logo}} (the About logo).
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>

#include "ui/pictures.h"

namespace {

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
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        err << "usage: tarnivel-help SOURCE OUTPUT\n";
        return 2;
    }
    QFile source(arguments[1]);
    if (!source.open(QIODevice::ReadOnly)) {
        err << "tarnivel-help: cannot read " << arguments[1] << '\n';
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());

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
        err << "tarnivel-help: unknown placeholder in " << arguments[1] << '\n';
        return 1;
    }

    QSaveFile output(arguments[2]);
    if (!output.open(QIODevice::WriteOnly) || output.write(written.toUtf8()) < 0 ||
        !output.commit()) {
        err << "tarnivel-help: cannot write " << arguments[2] << '\n';
        return 1;
    }
    return 0;
}
