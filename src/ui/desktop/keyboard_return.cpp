#include "ui/desktop/keyboard_return.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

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
            if (window->isWindow() && QApplication::activeWindow() == window) {
                QPointer<QWidget> owner =
                    window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
                QTimer::singleShot(kSettleMs, this, [this, owner] { handOn(owner); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void handOn(QWidget* owner) {
        if (QApplication::activeWindow() != nullptr ||
            QApplication::activePopupWidget() != nullptr) {
            return;
        }
        QWidget* next = QApplication::activeModalWidget();
        if (next == nullptr && owner != nullptr && owner->isVisible()) {
            next = owner;
        }
        if (next == nullptr) {
            next = m_home;
        }
        if (next != nullptr && next->isVisible() && !next->isMinimized()) {
            next->activateWindow();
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
