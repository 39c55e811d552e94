/*
 * Builds the help file's path from the running executable's name and folder, and shows that
 * document in a separate window around a HelpBrowser. The two path functions are independent of
 * HelpViewer, whose showContents() takes whatever path its caller passes.
 */
#include "ui/help.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help_browser.h"

namespace tarnivel {

// Only the last extension goes: "/opt/app" with "game.v2.exe" gives "/opt/app/game.v2.HLP". An
// empty folder gains the slash too, so the result then starts at the root.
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
    m_browser = new HelpBrowser(this);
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
    // The page is always a HelpBrowser (made so in the constructor).
    static_cast<HelpBrowser*>(m_browser)->showDocument(path);
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->ensureCursorVisible();
    // show() alone does nothing for a viewer already open behind another window, hence raise() and
    // activateWindow().
    show();
    raise();
    activateWindow();
}

}  // namespace tarnivel
