// A fuzz target over the help: the input bytes are a help document, read, judged and rebuilt
// from the allow-list as F1 reads one, then shown in the real viewer (offscreen), laid out to
// its end, painted and laid out again at another width. Each input must be refused or shown
// within a time limit, and a document shown holds no picture beyond the picture limit nor any
// run of marks beyond the limit on a character. A violation aborts with its description; the
// time limit is also libFuzzer's -timeout, which catches an input that never ends.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "ui/help/help.h"
#include "ui/help/help_document.h"

namespace {

// Far above what the costliest accepted document takes in the fuzz build.
constexpr qint64 kLimitMs = 4000;

[[noreturn]] void violated(const QString& what) {
    std::fprintf(stderr, "help: %s\n", qPrintable(what));
    std::abort();
}

// Qt's notes on what the offscreen platform cannot do would fill the log; its critical and
// fatal messages are kept.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

struct Setting {
    Setting() {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(quiet);
        static int argc = 1;
        static char name[] = "tarnivel_help_fuzz";
        static char* argv[] = {name, nullptr};
        application = new QApplication(argc, argv);
        folder = new QTemporaryDir;
        path = folder->filePath(QStringLiteral("tarnivel.HLP"));
    }
    QApplication* application;
    QTemporaryDir* folder;
    QString path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tarnivel;
    static Setting setting;
    {
        QFile file(setting.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size)) {
            violated(QStringLiteral("cannot write the document"));
        }
    }
    QElapsedTimer timer;
    timer.start();
    // A viewer of its own for every input, so that no input's pictures stay cached for the
    // next ones.
    HelpViewer viewer(nullptr);
    viewer.resize(640, 560);
    viewer.showContents(setting.path);
    QTextBrowser& browser = viewer.browser();
    browser.document()->documentLayout()->documentSize();
    browser.viewport()->grab();
    viewer.resize(420, 560);
    browser.document()->documentLayout()->documentSize();
    browser.viewport()->grab();
    if (timer.elapsed() > kLimitMs) {
        violated(
            QStringLiteral("%1 ms to show a document of %2 bytes").arg(timer.elapsed()).arg(size));
    }
    int marks = 0;
    for (const char32_t c : browser.toPlainText().toUcs4()) {
        marks = QChar::isMark(c) ? marks + 1 : 0;
        if (marks > kHelpMarksPerCharacter) {
            violated(QStringLiteral("%1 marks on one character").arg(marks));
        }
    }
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            if (!image.isValid()) {
                continue;
            }
            const QImage picture = qvariant_cast<QImage>(
                browser.document()->resource(QTextDocument::ImageResource, QUrl(image.name())));
            if (qint64{picture.width()} * picture.height() > kHelpPicturePixels) {
                violated(QStringLiteral("a picture of %1 x %2")
                             .arg(picture.width())
                             .arg(picture.height()));
            }
        }
    }
    return 0;
}
