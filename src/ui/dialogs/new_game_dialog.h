// frmNewGame: the seats are named, and the computer seats marked, before every game.
#pragma once

#include <QLineEdit>
#include <array>
#include <optional>

#include "flow/game_view.h"
#include "ui/dialogs/dialog_frame.h"

class QCheckBox;
class QPushButton;

namespace tarnivel {

// The most characters (Unicode code points) a name box takes, typed or pasted; the rest of a
// longer text is cut off. Far more than any name, and few enough that a name costs nothing to
// show.
inline constexpr int kNameBoxLimit = 255;

// A name box that holds at most kNameBoxLimit characters and reports losing the focus to another
// control of its dialog.
class NameBox : public QLineEdit {
    Q_OBJECT

public:
    explicit NameBox(QWidget* parent);

Q_SIGNALS:
    void focusLost();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

// Whether a name box's text marks a computer seat when its focus leaves: "computer" in any
// letter case once cleaned (cleanSeatName), leading and trailing spaces ignored.
bool readsComputer(const QString& text);

class NewGameDialog : public FixedDialog {
    Q_OBJECT

public:
    // A dialog prefilled with `names` (the seats' names of the last game set up, empty for a
    // seat not in play). Play hands the four texts as typed to `onPlay` and closes the dialog
    // when it returns true; otherwise the dialog stays open as it is.
    NewGameDialog(QWidget* parent, const std::array<QString, kSeats>& names, PlayHandler onPlay);
    ~NewGameDialog() override;

    QLineEdit& txtPlayer(Seat seat) { return *m_txtPlayer[seat]; }
    QCheckBox& CompPlayer(Seat seat) { return *m_compPlayer[seat]; }

private:
    void ticked(Seat seat, bool on);
    void nameBoxLeft(Seat seat);
    void play();

    std::array<NameBox*, kSeats> m_txtPlayer{};
    std::array<QCheckBox*, kSeats> m_compPlayer{};
    // Whether the row's Computer box was ticked when typing in its name box began, since the
    // box was last left: a name that ticks it by typing becomes "computer" as the box is left,
    // as a tick makes it.
    std::array<std::optional<bool>, kSeats> m_tickedBeforeTyping{};
    QPushButton* m_btnPlay = nullptr;
    QPushButton* m_btnCancel = nullptr;
    PlayHandler m_onPlay;
};

}  // namespace tarnivel
