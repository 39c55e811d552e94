// Holds the user's input back from the whole program while it exists: the keys, clicks and
// shortcuts that arrive are dropped, except the keys of the actions that stay at hand (Quit), so
// that no menu opens and no drag starts. The windows still repaint and assistive technology
// still gets its answers. A drag already under way (from another program) goes on showing where
// it would land, as a drag does whenever its drop would be refused; the game session drops the
// drop itself.
#pragma once

#include <QList>
#include <QObject>

class QAction;
class QKeyEvent;

namespace tarnivel {

class InputHold final : public QObject {
public:
    // `live` must outlive the hold. @pre a QCoreApplication exists.
    explicit InputHold(const QList<QAction*>& live);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool isLiveKey(const QKeyEvent& key) const;

    QList<QAction*> m_live;
};

}  // namespace tarnivel
