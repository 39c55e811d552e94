#include "ui/access/announcer.h"

#include <QAccessible>

namespace tarnivel {

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    // One pixel in the window's corner, drawing nothing and letting the mouse through; hidden
    // until the first announcement, as nothing has been said yet.
    setGeometry(0, 0, 1, 1);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::announce(const QString& text) {
    ++m_count;
    hide();
    if (accessibleName() == text) {
        // The same words again: a rename would announce nothing.
        setAccessibleName(QString());
    }
    setAccessibleName(text);
    show();
    Q_EMIT announced(text);
}

}  // namespace tarnivel
