/*
 * Filters the events of every object in the application's main thread from construction to
 * destruction. A live action's key has to pass twice: first as a key event, matched by its
 * combination, then as the shortcut event that Qt sends to the action. Other event types, such as
 * paint and timer events, go through untouched.
 */
#include "ui/desktop/input_hold.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <algorithm>

namespace tarnivel {

InputHold::InputHold(const QList<QAction*>& live) : m_live(live) {
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject* receiver, QEvent* event) {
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
        // A receiver that is no action, such as a button with a mnemonic, casts to null and is
        // dropped unless the list itself holds null.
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
            return true;
        default:
            return false;
    }
}

bool InputHold::isLiveKey(const QKeyEvent& key) const {
    // The combination includes the modifiers, so with Ctrl+Q live, Q alone is held back. A
    // disabled action's key is held back too, and a shortcut of several strokes never equals this
    // single one.
    const QKeySequence pressed(key.keyCombination());
    return std::any_of(m_live.begin(), m_live.end(), [&](const QAction* action) {
        return action->isEnabled() && action->shortcut() == pressed;
    });
}

}  // namespace tarnivel
