#include "ui/turn_indicator.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QMainWindow>
#include <algorithm>

#include "ui/board/looks.h"

namespace tarnivel {

namespace {

// The indicator's padding on either side of its text.
constexpr int kIndicatorPadding = 4;

// The indicator of a main window, if it has one.
TurnIndicator* indicatorOf(const QWidget& window) {
    const QWidget* bar = static_cast<const QMainWindow&>(window).menuWidget();
    return bar == nullptr ? nullptr : bar->findChild<TurnIndicator*>();
}

// The indicator, read as a label whose parent is the main window.
class IndicatorElement final : public QAccessibleWidget {
public:
    explicit IndicatorElement(QWidget* indicator)
        : QAccessibleWidget(indicator, QAccessible::StaticText) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(widget()->window());
    }
};

// The main window with the indicator as its last child: a menu bar's corner widget is not among
// the menu bar's children for assistive technology, which would then never reach it.
class WindowWithIndicator final : public QAccessibleWidget {
public:
    explicit WindowWithIndicator(QWidget* window)
        : QAccessibleWidget(window, QAccessible::Window) {}
    int childCount() const override {
        return QAccessibleWidget::childCount() + (indicatorOf(*widget()) != nullptr ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        TurnIndicator* indicator = indicatorOf(*widget());
        if (indicator != nullptr && index == QAccessibleWidget::childCount()) {
            return QAccessible::queryAccessibleInterface(indicator);
        }
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        TurnIndicator* indicator = indicatorOf(*widget());
        if (indicator != nullptr && child->object() == indicator) {
            return QAccessibleWidget::childCount();
        }
        return QAccessibleWidget::indexOfChild(child);
    }
};

QAccessibleInterface* indicatorRoles(const QString& className, QObject* object) {
    if (className == QLatin1String(TurnIndicator::staticMetaObject.className())) {
        return new IndicatorElement(static_cast<QWidget*>(object));
    }
    // Asked first by the window's own class name, before the toolkit's main window is.
    if (className == QLatin1String(object->metaObject()->className()) &&
        qobject_cast<QMainWindow*>(object) != nullptr) {
        return new WindowWithIndicator(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

TurnIndicator::TurnIndicator(QWidget* parent, QString (*caption)(const QString& name))
    : QLabel(parent), m_caption(caption) {
    setObjectName(QStringLiteral("mnuTurn"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setContentsMargins(kIndicatorPadding, 0, kIndicatorPadding, 0);
}

void installTurnIndicatorRoles() {
    static const bool installed = [] {
        QAccessible::installFactory(indicatorRoles);
        return true;
    }();
    (void)installed;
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
