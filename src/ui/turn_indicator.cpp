#include "ui/turn_indicator.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <algorithm>

#include "ui/board/looks.h"

namespace tarnivel {

namespace {

// The indicator's padding on either side of its text.
constexpr int kIndicatorPadding = 4;

}  // namespace

TurnIndicator::TurnIndicator(QWidget* parent, QString (*caption)(const QString& name))
    : QLabel(parent), m_caption(caption) {
    setObjectName(QStringLiteral("mnuTurn"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(kIndicatorPadding, 0, kIndicatorPadding, 0);
}

void TurnIndicator::setName(const QString& name) {
    m_name = shownName(name);
    fit();
}

void TurnIndicator::setLimit(int width) {
    m_limit = std::max(0, width);
    fit();
}

void TurnIndicator::fit() {
    if (m_caption == nullptr || m_name.isNull()) {
        updateGeometry();
        return;
    }
    const QString whole = m_caption(m_name);
    setToolTip(whole);
    const QFontMetrics metrics = fontMetrics();
    const int room = m_limit == QWIDGETSIZE_MAX
                         ? QWIDGETSIZE_MAX
                         : m_limit - contentsMargins().left() - contentsMargins().right();
    QString text = whole;
    if (metrics.horizontalAdvance(whole) > room) {
        const int words = metrics.horizontalAdvance(m_caption(QString()));
        const QString shortened = fittedName(m_name, metrics, room - words, Qt::ElideMiddle);
        text = m_caption(shortened);
    }
    setPlainText(*this, text);
    updateGeometry();
}

void TurnIndicator::setItemHeight(int height) {
    m_itemHeight = std::max(0, height);
    updateGeometry();
}

QSize TurnIndicator::sizeHint() const {
    // Exactly as tall as the menu items, whatever the text's fonts need, so that the bar keeps
    // its height.
    const QSize whole = QLabel::sizeHint();
    return {std::min(whole.width(), m_limit), m_itemHeight > 0 ? m_itemHeight : whole.height()};
}

QSize TurnIndicator::minimumSizeHint() const {
    return sizeHint();
}

bool TurnIndicator::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showPlainToolTip(static_cast<QHelpEvent*>(event)->globalPos(), toolTip(), *this);
        return true;
    }
    return QLabel::event(event);
}

}  // namespace tarnivel
