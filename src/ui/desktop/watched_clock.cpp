#include "ui/desktop/watched_clock.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>

namespace tarnivel {

namespace {

// How often a pause looks whether the program is ending, in seconds.
constexpr double kLookEvery = 0.05;

// Drops the user's input to every object of the application while it exists, except the keys of
// the actions that stay at hand.
class InputHold final : public QObject {
public:
    explicit InputHold(const QList<QAction*>& live) : m_live(live) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputHold() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ShortcutOverride:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                if (isLiveKey(*static_cast<QKeyEvent*>(event))) {
                    return false;
                }
                // An override taken keeps the shortcut map from acting on the key.
                event->accept();
                return true;
            case QEvent::Shortcut:
                return !m_live.contains(qobject_cast<QAction*>(receiver));
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
                return true;
            default:
                return false;
        }
    }

private:
    bool isLiveKey(const QKeyEvent& key) const {
        const QKeySequence pressed(key.keyCombination());
        return std::any_of(m_live.begin(), m_live.end(), [&](const QAction* action) {
            return action->isEnabled() && action->shortcut() == pressed;
        });
    }

    const QList<QAction*>& m_live;
};

// Handles the events that are waiting, or waits up to `seconds` for the next one and handles it.
void handleEventsFor(double seconds) {
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    timer.start(static_cast<int>(std::lround(seconds * 1000.0)));
    QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents |
                                                        QEventLoop::WaitForMoreEvents);
}

}  // namespace

void WatchedClock::pause(double seconds) {
    const bool handlesEvents =
        QCoreApplication::instance() != nullptr && QAbstractEventDispatcher::instance() != nullptr;
    std::optional<InputHold> hold;
    if (handlesEvents) {
        hold.emplace(m_live);
    }
    const double end = m_real.now() + seconds;
    for (double left = seconds; left > 0; left = end - m_real.now()) {
        if (m_ending && m_ending()) {
            return;
        }
        if (handlesEvents) {
            handleEventsFor(std::min(left, kLookEvery));
        } else {
            m_real.pause(std::min(left, kLookEvery));
        }
    }
}

}  // namespace tarnivel
