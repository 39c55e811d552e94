#include "ui/help.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/data_files.h"

namespace tarnivel {

namespace {

// How much of a help file is looked at to tell a document from anything else.
constexpr qint64 kLookedAtBytes = 64 * 1024;

// Why the file at a help path cannot be shown, or that it can.
enum class HelpFile { Missing, Unreadable, Empty, NotADocument, Document };

HelpFile lookAt(const QString& path) {
    // Only a regular file is opened: a named pipe or a device in its place could keep the
    // opening or the reading waiting for ever.
    if (!QFileInfo(path).isFile()) {
        return HelpFile::Missing;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return HelpFile::Unreadable;
    }
    const QByteArray start = file.read(kLookedAtBytes);
    if (file.error() != QFileDevice::NoError) {
        return HelpFile::Unreadable;
    }
    if (start.isEmpty()) {
        return HelpFile::Empty;
    }
    // A text document holds no zero byte, unless it is written in UTF-16 and begins by saying so.
    const bool utf16 = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
    if (!utf16 && start.contains('\0')) {
        return HelpFile::NotADocument;
    }
    return HelpFile::Document;
}

// The help file's name for an executable called `fileName`: its name without the extension,
// then ".HLP".
QString helpFileName(const QString& fileName) {
    return QFileInfo(fileName).completeBaseName() + QStringLiteral(".HLP");
}

}  // namespace

QString helpFilePathFor(const QString& folder, const QString& fileName) {
    return pathInFolder(folder, helpFileName(fileName));
}

QString helpFilePath() {
    return findDataFile(
        executableFolder(),
        helpFileName(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QStringLiteral("Tarnivel Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(640, 560);
}

void HelpViewer::showContents(const QString& path) {
    m_browser->clearHistory();
    switch (lookAt(path)) {
        case HelpFile::Document: {
            // Read afresh at every opening, so that the document shown is the file as it is now.
            const QUrl url = QUrl::fromLocalFile(path);
            if (m_browser->source() == url) {
                m_browser->reload();
            } else {
                m_browser->setSource(url, QTextDocument::HtmlResource);
            }
            break;
        }
        case HelpFile::Missing:
            m_browser->setPlainText(QStringLiteral("No help file was found at %1").arg(path));
            break;
        case HelpFile::Unreadable:
            m_browser->setPlainText(QStringLiteral("The help file at %1 cannot be read").arg(path));
            break;
        case HelpFile::Empty:
            m_browser->setPlainText(QStringLiteral("The help file at %1 is empty").arg(path));
            break;
        case HelpFile::NotADocument:
            m_browser->setPlainText(
                QStringLiteral("The help file at %1 is not a help document").arg(path));
            break;
    }
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->ensureCursorVisible();
    show();
    raise();
    activateWindow();
}

}  // namespace tarnivel
