// frmEndGame: the score table, one fixed row per seat.
#pragma once

#include <array>

#include "rules/game_state.h"
#include "ui/dialogs/dialog_frame.h"

class QLabel;
class QPushButton;

namespace tarnivel {

class EndGameDialog : public FixedDialog {
    Q_OBJECT

public:
    // The table for `state`: each seat in play shows its name, its tiles on the board and its
    // score, counted now from the board; a seat not in play leaves its row blank.
    EndGameDialog(QWidget* parent, const GameState& state);
};

}  // namespace tarnivel
