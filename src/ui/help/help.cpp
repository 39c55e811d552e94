#include "ui/help/help.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "ui/desktop/data_files.h"
#include "ui/desktop/translations.h"
#include "ui/desktop/window_manager.h"
#include "ui/help/help_access.h"
#include "ui/help/help_browser.h"

namespace tarnivel {

namespace {

// The help file's name for an executable called `fileName`: its name without the extension,
// then, for a help in another language, "_" and the language, then ".HLP".
QString helpFileName(const QString& fileName, const QString& language = QString()) {
    QString name = QFileInfo(fileName).completeBaseName();
    if (!language.isEmpty()) {
        name += QLatin1Char('_') + language;
    }
    return name + QStringLiteral(".HLP");
}

}  // namespace

QString helpFilePathFor(const QString& folder, const QString& fileName, const QString& language) {
    return pathInFolder(folder, helpFileName(fileName, language));
}

QString helpFilePath() {
    const QString executable = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    if (const QString language = currentLanguage(); !language.isEmpty()) {
        const QString translated =
            findDataFile(executableFolder(), helpFileName(executable, language));
        if (QFileInfo(translated).isFile()) {
            return translated;
        }
    }
    return findDataFile(executableFolder(), helpFileName(executable));
}

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
    installHelpRoles();
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(tr("Tarnivel Help"));
    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("helpText"));
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildNavigation());
    layout->addWidget(m_browser);
    resize(640, 560);
    qApp->installEventFilter(this);
}

void HelpViewer::showContents(const QString& path) {
    m_browser->clearHistory();
    // The page is always a HelpBrowser (made so in the constructor).
    static_cast<HelpBrowser*>(m_browser)->showDocument(path);
    m_browser->moveCursor(QTextCursor::Start);
    m_browser->ensureCursorVisible();
    if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != this) {
        m_returnTo = active;
    }
    setWindowState(windowState() & ~Qt::WindowMinimized);
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr) {
        keepClearOf(*dialog);
    }
    show();
    // Above the game, and below the dialog it was opened from, as a window manager stacks them.
    if (parentWidget() != nullptr) {
        askToStandAbove(*this, *parentWidget()->window());
    }
    raise();
    activateWindow();
    keepDialogAbove();
}

bool HelpViewer::event(QEvent* event) {
    // Activated by a click, the viewer is raised by a window manager: the dialog goes back on top.
    if (event->type() == QEvent::WindowActivate) {
        keepDialogAbove();
    }
    return QWidget::event(event);
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // A click in the viewer while it has the keyboard raises it all the same.
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this) {
        keepDialogAbove();
    }
    return QWidget::eventFilter(watched, event);
}

void HelpViewer::keepDialogAbove() {
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr) {
        // Once the window system has taken the viewer's own raise.
        QTimer::singleShot(0, this, [this, dialog = QPointer<QWidget>(dialog)] {
            if (dialog != nullptr && dialog->isVisible()) {
                dialog->raise();
                // A window manager may raise the dialog's own window group, the viewer
                // included, as a whole: the viewer is put just below the dialog.
                if (isVisible()) {
                    askToStandBelow(*this, *dialog);
                }
            }
        });
    }
}

void HelpViewer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Without a window manager nothing else gives the keyboard on: it would go to the root.
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr) {
        next = m_returnTo;
    }
    if (next == nullptr && parentWidget() != nullptr) {
        next = parentWidget()->window();
    }
    if (next != nullptr && next->isVisible() && !event->spontaneous()) {
        next->activateWindow();
    }
}

// The viewer's window: its keys, its navigation and its place.

QWidget* HelpViewer::buildNavigation() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("helpNavigation"));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    bar->setMovable(false);
    bar->setFloatable(false);

    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    back->setObjectName(QStringLiteral("helpBack"));
    back->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    back->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Home"));
    home->setObjectName(QStringLiteral("helpHome"));
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    // The document's start: the first page of the history, scrolled to its top.
    connect(home, &QAction::triggered, m_browser, [this] {
        m_browser->home();
        m_browser->verticalScrollBar()->setValue(0);
    });

    auto* closing = new QAction(tr("Close"), this);
    closing->setObjectName(QStringLiteral("helpClose"));
    closing->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);
    return bar;
}

void HelpViewer::showEvent(QShowEvent* event) {
    // A window whose owner is blocked by a modal dialog is blocked with it; the viewer keeps
    // its owner, but no window of the program stands above it, so that the help can be read,
    // scrolled, followed and closed while a dialog is open.
    if (QWindow* native = windowHandle(); native != nullptr) {
        native->setTransientParent(nullptr);
    }
    QWidget::showEvent(event);
}

void HelpViewer::keepClearOf(const QWidget& dialog) {
    // The viewer's frame is taken to be as thick as the dialog's, or the game's before the
    // dialog is framed.
    const QWidget& framed = parentWidget() != nullptr && dialog.frameGeometry() == dialog.geometry()
                                ? *parentWidget()->window()
                                : dialog;
    const QSize frame = framed.frameGeometry().size() - framed.size();
    const QRect outer(pos(), size() + frame);
    const QRect around = dialog.frameGeometry();
    if (!outer.intersects(around)) {
        return;
    }
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // The wider side of the dialog takes the viewer, narrowed to the room there.
    const int roomLeft = around.left() - area.left();
    const int roomRight = area.right() - around.right();
    const int width = std::min(size().width(), std::max(roomLeft, roomRight) - frame.width());
    if (width <= 0) {
        return;
    }
    resize(width, height());
    const int left =
        roomRight >= roomLeft ? around.right() + 1 : around.left() - width - frame.width();
    move(left, pos().y());
}

void HelpViewer::placeBeside(const QWidget& game, const QRect& menuBar) {
    // Less room than this beside or below the game, and the viewer is better over it.
    constexpr int kLeastWidth = 400;
    constexpr int kLeastHeight = 300;
    const QScreen* screen = game.screen() ? game.screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    const QRect gameFrame = game.frameGeometry();
    const QSize frame = gameFrame.size() - game.size();
    const QSize wanted = size();
    const int roomRight = area.right() - gameFrame.right() - frame.width();
    const int roomBelow = area.bottom() - gameFrame.bottom() - frame.height();
    const int fullHeight = std::min(wanted.height(), area.height() - frame.height());
    if (roomRight >= kLeastWidth) {
        resize(std::min(wanted.width(), roomRight), fullHeight);
        move(gameFrame.right() + 1, std::max(area.top(), gameFrame.top()));
    } else if (roomBelow >= kLeastHeight) {
        resize(std::min(wanted.width(), area.width() - frame.width()),
               std::min(wanted.height(), roomBelow));
        move(std::max(area.left(), gameFrame.left()), gameFrame.bottom() + 1);
    } else {
        const int top = std::max(area.top(), menuBar.bottom() + 1);
        resize(std::min(wanted.width(), area.width() - frame.width()),
               std::min(wanted.height(), area.bottom() + 1 - top - frame.height()));
        move(area.right() + 1 - width() - frame.width(), top);
    }
}

}  // namespace tarnivel
