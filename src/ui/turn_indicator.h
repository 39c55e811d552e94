// mnuTurn: the turn indicator at the right-hand end of the main window's menu bar.
#pragma once

#include <QLabel>
#include <QString>

namespace tarnivel {

// The turn indicator at the right-hand end of the menu bar: whose turn it is, as plain text on
// one line that never reaches back over the menus. When the whole text does not fit the space
// left, the name is shortened in its middle with an ellipsis, so that the words around it always
// show whole; the tooltip holds the whole text, shown as plain text in lines that fit the screen.
// It is exactly as tall as the bar's menu items, so that its text stands on the same line as their
// captions and no text makes the bar taller.
//
// Assistive technology finds it as the main window's last child (the menu bar's own children are
// only its menus), reading its name, the whole text, and its description, the colour to move.
class TurnIndicator : public QLabel {
    Q_OBJECT

public:
    // `caption` puts the words around a name, as the player reads them.
    TurnIndicator(QWidget* parent, QString (*caption)(const QString& name));

    // Shows whose turn it is: the seat called `name`.
    void setName(const QString& name);
    // The widest the indicator may be.
    void setLimit(int width);
    // The height of the bar's menu items.
    void setItemHeight(int height);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;

private:
    // Sets the text for the name and the width now given.
    void fit();

    QString (*m_caption)(const QString& name);
    QString m_name;
    int m_limit = QWIDGETSIZE_MAX;
    int m_itemHeight = 0;
};

// Makes the indicator of a main window reachable by assistive technology, as described above.
// Once per program, before the window is built; later calls do nothing.
void installTurnIndicatorRoles();

}  // namespace tarnivel
