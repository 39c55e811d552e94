#include "ui/help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace tarnivel {

QString helpFilePathFor(const QString& folder, const QString& fileName) {
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    return path + QFileInfo(fileName).completeBaseName() + QStringLiteral(".HLP");
}

QString helpFilePath() {
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    return helpFilePathFor(executable.path(), executable.fileName());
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
    if (QFileInfo(path).isFile()) {
        // Read afresh at every opening, so that the document shown is the file as it is now.
        const QUrl url = QUrl::fromLocalFile(path);
        if (m_browser->source() == url) {
            m_browser->reload();
        } else {
            m_browser->setSource(url, QTextDocument::HtmlResource);
        }
    } else {
        m_browser->setPlainText(QStringLiteral("No help file was found at %1").arg(path));
    }
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->ensureCursorVisible();
    show();
    raise();
    activateWindow();
}

}  // namespace tarnivel
