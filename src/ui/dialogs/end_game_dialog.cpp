/*
 * Builds the whole score table in the constructor: three headings, a row of three labels for each
 * seat, and an OK button. The scores are counted once from the board passed in, so the open dialog
 * does not follow later changes to the game. The button, Esc and a close from the window manager
 * all end it as accepted.
 */
#include "ui/dialogs/end_game_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "rules/tally.h"
#include "ui/access/spoken_names.h"
#include "ui/board/looks.h"

namespace tarnivel {

namespace {

// Seats 0 to 2 have a colour of their own; seat 3 falls to the default and shares the headings'
// text colour.
QColor rowColour(Seat seat) {
    switch (seat) {
        case 0:
            return seatTextOn(QColor(0, 0, 192), systemWindowColour());
        case 1:
            return seatTextOn(QColor(0, 128, 0), systemWindowColour());
        case 2:
            return seatTextOn(QColor(192, 64, 0), systemWindowColour());
        default:
            return systemWindowTextColour();
    }
}

}  // namespace

EndGameDialog::EndGameDialog(QWidget* parent, const GameState& state)
    : FixedDialog(parent, QStringLiteral("frmEndGame"), tr("End of Game"), QSize(319, 222),
                  systemWindowColour(), Closing::OnlyByOk) {
    const QFont heading = uiFont(kLargePoints, true);
    const QColor text = systemWindowTextColour();
    struct Heading {
        const char* name;
        const char* caption;
        int x;
    };
    // The captions are only marked for translation here, as tr() below gets a variable, from which
    // the translation tools cannot extract text.
    for (const Heading& h :
         {Heading{"Label2", QT_TR_NOOP("Player"), 40}, Heading{"Label3", QT_TR_NOOP("Tiles"), 160},
          Heading{"Label1", QT_TR_NOOP("Score"), 232}}) {
        QLabel* label = plainLabel(this, QLatin1String(h.name), tr(h.caption), heading, text);
        label->move(h.x, 16);
        label->adjustSize();
    }

    const FinalTally tally = computeFinalTally(state.board);
    const QFont small = uiFont(kSmallPoints);
    for (Seat seat = 0; seat < kSeats; ++seat) {
        const bool shown = inPlay(state, seat);
        // Rows are 24 pixels apart: seat 0 starts at 56 and seat 3 at 128, ending at 145, clear of
        // the button at 176.
        const int y = 56 + 24 * seat;
        struct Cell {
            QString name;
            QString text;
            QRect box;
            QString spoken;
        };
        const QString name = SpokenNames::seatName(state.seats[seat]);
        // The name must stay the first cell, as the loop below finds it by position; its text is
        // empty because showName fills it in.
        const std::array<Cell, 3> cells{{
            {QStringLiteral("lblName_%1").arg(seat),
             QString(),
             {40, y, 97, 17},
             shown ? SpokenNames::tallyNameCell(seat, oneLine(name)) : QString()},
            {QStringLiteral("lblTiles_%1").arg(seat),
             shown ? QString::number(tally.tiles[seat]) : QString(),
             {160, y, 57, 17},
             shown ? SpokenNames::tallyTilesCell(seat, tally.tiles[seat]) : QString()},
            {QStringLiteral("lblScore_%1").arg(seat),
             shown ? QString::number(tally.score[seat]) : QString(),
             {240, y, 41, 17},
             shown ? SpokenNames::tallyScoreCell(seat, tally.score[seat]) : QString()},
        }};
        // Taken by reference: a copy would have another address, and the test for the first cell
        // would never hold.
        for (const Cell& cell : cells) {
            QLabel* label = plainLabel(this, cell.name, cell.text, small, rowColour(seat));
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            label->setGeometry(cell.box);
            label->setAccessibleName(cell.spoken);
            // A seat not in play leaves its row blank: nothing there to read.
            label->setVisible(shown);
            // A name too long for its place ends in an ellipsis there.
            if (shown && &cell == &cells[0]) {
                showName(*label, name, cell.box.width(), Qt::ElideRight);
            }
        }
    }

    auto* ok = new FocusRingButton(tr("&OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setFont(small);
    ok->setGeometry(120, 176, 81, 33);
    // Default and focused, so that Enter or Space closes the table at once.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tarnivel
