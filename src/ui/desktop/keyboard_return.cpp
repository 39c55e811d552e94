#include "ui/desktop/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "ui/desktop/window_manager.h"

namespace tarnivel {

namespace {

// How long the window system may take to move the keyboard on by itself, in milliseconds.
constexpr int kSettleMs = 50;

class KeyboardReturn final : public QObject {
public:
    KeyboardReturn() : QObject(qApp) { qApp->installEventFilter(this); }

    void setHome(QWidget& home) { m_home = &home; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            // Only where nothing else hands the keyboard on; the window may never have had it
            // in the toolkit's view, nor may the window it leaves active in that view have it.
            const Qt::WindowType type = window->windowType();
            if (window->isWindow() && type != Qt::Popup && type != Qt::ToolTip &&
                !keyboardIsHandedOn()) {
                QPointer<QWidget> owner =
                    window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
                QPointer<QWidget> closed = window;
                QTimer::singleShot(kSettleMs, this,
                                   [this, owner, closed] { handOn(owner, closed); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void handOn(QWidget* owner, QWidget* closed) {
        if (QApplication::activePopupWidget() != nullptr) {
            return;
        }
        // The toolkit may take another of the program's windows for active (the one a closed
        // message box was over) while the window system has given the keyboard to no one: that
        // window is asked for it again. Asked again, a window that has it keeps it.
        QWidget* next = QApplication::activeWindow();
        if (next == closed || (next != nullptr && !next->isVisible())) {
            next = nullptr;
        }
        if (next == nullptr) {
            next = QApplication::activeModalWidget();
        }
        if (next == nullptr && owner != nullptr && owner->isVisible()) {
            next = owner;
        }
        if (next == nullptr) {
            next = m_home;
        }
        if (next != nullptr && next->isVisible() && !next->isMinimized()) {
            giveKeyboardTo(*next);
        }
    }

    QPointer<QWidget> m_home;
};

}  // namespace

void keepTheKeyboardWhenWindowsClose(QWidget& home) {
    static QPointer<KeyboardReturn> watch;
    if (watch == nullptr) {
        watch = new KeyboardReturn;
    }
    watch->setHome(home);
}

}  // namespace tarnivel
