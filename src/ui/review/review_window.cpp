/*
 * Steps through the games of a record on a small board, with a list of moves, a plot and an
 * optional computer analysis. showRecord takes in the text and showGame prepares one game; after
 * that buttons, keys, list and plot all lead to goTo, which sets m_position and brings the board,
 * list, plot, buttons and announcement in line with it. Position 0 is the start, and position p is
 * the state after step p - 1, so a game of 40 steps has positions 0 to 40. Analysis results arrive
 * through m_inbox and land in m_appraisals under the same numbering.
 */
#include "ui/review/review_window.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "records/game_record.h"
#include "rules/tally.h"
#include "seams/whole_file.h"
#include "ui/access/announcer.h"
#include "ui/access/spoken_names.h"
#include "ui/board/board_geometry.h"
#include "ui/board/looks.h"
#include "ui/board/picture_boxes.h"
#include "ui/board/pictures.h"
#include "ui/desktop/call_inbox.h"
#include "ui/review/game_plot.h"

namespace tarnivel {

namespace {

// A cell as the board's spoken names give it.
QString placeOf(Cell cell) {
    // Uses the window's tr, so the words stand in the catalogues under ReviewWindow although this
    // is a free function.
    return ReviewWindow::tr("row %1, column %2").arg(rowOf(cell)).arg(columnOf(cell));
}

constexpr int kReviewMargin = 8;

// One decimal and a point whatever the locale; a negative value has its minus, a positive one gets
// no plus: 4 gives "4.0", -2.5 gives "-2.5".
QString signedPoints(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

// Builds the widgets first and connects them afterwards, so that filling and arranging them sets
// nothing off. Every widget has this window as its parent or ancestor and goes with it.
ReviewWindow::ReviewWindow(const PixmapBank& pixmaps, QWidget* parent)
    : QWidget(parent, Qt::Window), m_pixmaps(pixmaps) {
    setObjectName(QStringLiteral("frmReview"));
    setWindowTitle(tr("Review Game"));
    // Closing only hides the window, so the record and position are still there when it is shown
    // again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("boardReview"));
    // The pictures are placed at fixed coordinates within this widget, so it must not stretch with
    // the layout.
    m_client->setFixedSize(kClientSize);
    fillBackground(*m_client, kBoardBackground);
    buildBoard();

    m_games = new QComboBox(this);
    m_games->setObjectName(QStringLiteral("cboGame"));
    m_games->setAccessibleName(tr("Game"));
    m_moves = new QListWidget(this);
    m_moves->setObjectName(QStringLiteral("lstMoves"));
    m_moves->setAccessibleName(tr("Moves"));
    m_moves->setMinimumWidth(300);
    const auto button = [this](const char* name, const QString& caption) {
        auto* pushButton = new QPushButton(caption, this);
        pushButton->setObjectName(QLatin1String(name));
        pushButton->setAutoDefault(false);
        return pushButton;
    };
    m_first = button("btnFirst", tr("&First"));
    m_back = button("btnBack", tr("&Back"));
    m_forward = button("btnForward", tr("For&ward"));
    m_last = button("btnLast", tr("&Last"));
    m_open = button("btnOpen", tr("&Open…"));
    m_analyse = button("btnAnalyse", tr("&Analyse"));
    m_cancel = button("btnCancel", tr("&Cancel"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("prgAnalysis"));
    m_progress->setAccessibleName(tr("Analysis"));
    m_appraisal = new QLabel(this);
    m_appraisal->setObjectName(QStringLiteral("lblAppraisal"));
    m_appraisal->setTextFormat(Qt::PlainText);
    m_appraisal->setWordWrap(true);
    m_plot = new GamePlot(this);
    m_announcer = new Announcer(this);
    m_inbox = new CallInbox(this);

    auto* steps = new QHBoxLayout;
    for (QPushButton* stepButton : {m_first, m_back, m_forward, m_last}) {
        steps->addWidget(stepButton);
    }
    auto* analysis = new QHBoxLayout;
    analysis->addWidget(m_open);
    analysis->addWidget(m_analyse);
    analysis->addWidget(m_progress, 1);
    analysis->addWidget(m_cancel);
    auto* side = new QVBoxLayout;
    side->addWidget(m_games);
    side->addWidget(m_moves, 1);
    side->addLayout(steps);
    side->addLayout(analysis);
    side->addWidget(m_appraisal);
    auto* left = new QVBoxLayout;
    left->addWidget(m_client);
    left->addWidget(m_plot);
    auto* whole = new QHBoxLayout(this);
    // A fixed margin puts the board at a known place in the window, as in the main window.
    whole->setContentsMargins(kReviewMargin, kReviewMargin, kReviewMargin, kReviewMargin);
    whole->addLayout(left);
    whole->addLayout(side, 1);

    connect(m_first, &QPushButton::clicked, this, [this] { goTo(0); });
    connect(m_back, &QPushButton::clicked, this, [this] { goTo(m_position - 1); });
    connect(m_forward, &QPushButton::clicked, this, [this] { goTo(m_position + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { goTo(positions() - 1); });
    connect(m_open, &QPushButton::clicked, this, &ReviewWindow::chooseRecord);
    connect(m_analyse, &QPushButton::clicked, this, &ReviewWindow::analyse);
    connect(m_cancel, &QPushButton::clicked, this, &ReviewWindow::cancelAnalysis);
    // Row numbers are positions. Row -1 means that nothing is selected, and a row equal to
    // m_position is already shown.
    connect(m_moves, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != m_position) {
            goTo(row);
        }
    });
    // Reacts only to another game being chosen; -1 is what an emptied box reports.
    connect(m_games, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0 && index != m_game) {
            showGame(index);
        }
    });
    m_plot->onPicked = [this](int position) { goTo(position); };
    // The arrows step through the game wherever the keyboard is in the window, the list of
    // moves included (its own Up and Down step too).
    const auto key = [this](Qt::Key code, auto step) {
        auto* shortcut = new QShortcut(QKeySequence(code), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, step);
    };
    key(Qt::Key_Left, [this] { goTo(m_position - 1); });
    key(Qt::Key_Right, [this] { goTo(m_position + 1); });
    key(Qt::Key_Home, [this] { goTo(0); });
    key(Qt::Key_End, [this] { goTo(positions() - 1); });
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
    updateButtons();
}

ReviewWindow::~ReviewWindow() = default;

// Creates the pictures once; drawPosition later changes only their content and visibility. The
// square comes first so that it lies beneath the cells, as later siblings are stacked on top. Its
// geometry for four is a starting value that drawPosition replaces.
void ReviewWindow::buildBoard() {
    m_square = new BoardSquare(m_client, kSquareFill, kSquareBorder);
    m_square->setGeometry(squareGeometry(4));
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        auto* box = new PictureBox(m_client, true);
        box->setObjectName(QStringLiteral("imgReview_%1").arg(cell));
        box->move(cellPosition(cell));
        m_cells[cell] = box;
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            auto* box = new PictureBox(m_client, false);
            box->setObjectName(QStringLiteral("rackReview_%1_%2").arg(seat).arg(slot));
            box->move(slotPosition(seat, slot));
            m_slots[seat][slot] = box;
        }
    }
}

// Reads the text into a local record first: if it is refused, the error is handed back and the
// record, game and running analysis on show are left as they were. On success the last game is
// shown, at its last position.
bool ReviewWindow::showRecord(std::string_view text, const std::string& analysisPath,
                              std::string& error) {
    ReviewRecord record = reviewRecordText(text);
    if (!record.error.empty()) {
        error = record.error;
        return false;
    }
    // The analysis was started on a game inside m_record, so it is stopped and dropped before the
    // record is replaced.
    cancelAnalysis();
    m_analysis.reset();
    m_record = std::move(record);
    m_analysisPath = analysisPath;
    {
        // Clearing the box and adding its first item both change the current index, which would
        // call showGame while the box is still being filled.
        const QSignalBlocker blocker(m_games);
        m_games->clear();
        for (const ReviewGame& game : m_record.games) {
            // Games are numbered from 0 in the record and from 1 on screen.
            m_games->addItem(tr("Game %1").arg(game.number + 1));
        }
    }
    m_games->setVisible(m_record.games.size() > 1);
    showGame(static_cast<int>(m_record.games.size()) - 1);
    return true;
}

// Returns false with `error` set if the file cannot be read, is larger than kMaxRecordBytes or
// holds a refused record. A refused record gets the file name put in front here; a failed read
// passes its own message on unchanged.
bool ReviewWindow::openRecordFile(const QString& path, std::string& error) {
    const std::string name = QFile::encodeName(path).toStdString();
    std::string text;
    const FileResult read = readRegularFile(name, kMaxRecordBytes, text);
    if (!read.ok()) {
        error = read.error;
        return false;
    }
    if (!showRecord(text, analysisFileOf(name), error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

void ReviewWindow::chooseRecord() {
    auto* dialog = new QFileDialog(this, tr("Review Game"), QString(),
                                   tr("Tarnivel games (*.tarnivel *.jsonl);;All files (*)"));
    dialog->setObjectName(QStringLiteral("dlgReviewFile"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) {
        std::string error;
        if (!openRecordFile(path, error)) {
            m_appraisal->setText(
                tr("The record could not be read: %1").arg(QString::fromStdString(error)));
            m_announcer->announce(m_appraisal->text());
        }
    });
    // open() returns at once, so the result comes through fileSelected later, and the dialog
    // deletes itself when closed.
    dialog->open();
}

// Order matters here: the old analysis goes first, m_appraisals gets its new size before fillMoves
// reads it through stepText, and the plot gets its points before goTo sets its current position. A
// number outside the record is ignored.
void ReviewWindow::showGame(int game) {
    if (game < 0 || game >= static_cast<int>(m_record.games.size())) {
        return;
    }
    cancelAnalysis();
    m_analysis.reset();
    m_game = game;
    {
        const QSignalBlocker blocker(m_games);
        m_games->setCurrentIndex(game);
    }
    const ReviewGame& shown = m_record.games[game];
    // One place more than there are steps, so that a position is its own index; place 0, the
    // start, is never filled.
    m_appraisals.assign(shown.steps.size() + 1, std::nullopt);
    std::vector<GamePlot::Point> points;
    for (int position = 0; position < positions(); ++position) {
        const GameState& state = position == 0 ? shown.start : shown.steps[position - 1].after;
        GamePlot::Point point;
        // The final tally is taken of the board at each position, so the plot shows what the seats
        // would score if the game stopped there.
        point.scores = computeFinalTally(state.board).score;
        point.mover = position == 0 ? 0 : shown.steps[position - 1].seat;
        points.push_back(point);
    }
    std::array<bool, kSeats> seats{};
    for (Seat seat = 0; seat < kSeats; ++seat) {
        seats[seat] = inPlay(shown.start, seat);
    }
    m_plot->setPoints(std::move(points), seats);
    // An empty bar. A range of 0 to 0 would show the moving busy sign instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    // No real position, so that goTo below does its work even if the new game ends at the same
    // number as the one before.
    m_position = -1;
    fillMoves();
    goTo(positions() - 1);
}

// Never less than 1, so that goTo has a valid range to clamp to even without a record.
int ReviewWindow::positions() const {
    if (m_record.games.empty()) {
        return 1;
    }
    return static_cast<int>(m_record.games[m_game].steps.size()) + 1;
}

// Returns a reference, hence the static empty state, which outlives the call. Otherwise the
// reference points into m_record and holds only until the record is replaced.
const GameState& ReviewWindow::shownState() const {
    static const GameState kNoGame;
    if (m_record.games.empty()) {
        return kNoGame;
    }
    const ReviewGame& game = m_record.games[m_game];
    return m_position <= 0 ? game.start : game.steps[m_position - 1].after;
}

std::optional<MoveAppraisal> ReviewWindow::appraisal(int position) const {
    if (position < 0 || position >= static_cast<int>(m_appraisals.size())) {
        return std::nullopt;
    }
    return m_appraisals[position];
}

// Callers may pass a number out of range: Back at the start asks for -1, which becomes 0 and
// changes nothing. m_position is set before the drawing, which reads it through shownState, and
// the announcement comes last, because positionWords takes up the appraisal text that drawPosition
// has just written.
void ReviewWindow::goTo(int position) {
    position = std::clamp(position, 0, positions() - 1);
    if (position == m_position) {
        return;
    }
    m_position = position;
    drawPosition();
    {
        const QSignalBlocker blocker(m_moves);
        m_moves->setCurrentRow(position);
    }
    m_plot->setCurrent(position);
    updateButtons();
    m_announcer->announce(positionWords());
}

// Shows the state at m_position in full, not what changed since the last one, so jumps and undos
// need no special care. Also called by appraised to refresh the text for the position on show.
void ReviewWindow::drawPosition() {
    const GameState& state = shownState();
    // A state with fewer than two players, such as the empty one, gets the square for two.
    const int players = std::max(state.playerCount, 2);
    m_square->setGeometry(squareGeometry(players));
    for (Cell cell = 0; cell < kBoardCells; ++cell) {
        const BoardCell& board = state.board[cell];
        PictureBox* box = m_cells[cell];
        box->setVisible(board.state != CellState::OutOfPlay);
        switch (board.state) {
            case CellState::Blocked:
                box->setPicture(&m_pixmaps.imgBlock());
                break;
            case CellState::Occupied:
                box->setPicture(&m_pixmaps.imgSource(
                    pictureIndex(board.placed.owner, board.placed.rotation, board.placed.tile)));
                break;
            // Clears what an earlier position left in the cell, whether it is now empty or out of
            // play.
            default:
                box->setPicture(nullptr);
                break;
        }
        setSpokenName(*box, SpokenNames::cellName(state, cell, false));
    }
    for (Seat seat = 0; seat < kSeats; ++seat) {
        for (TileId slot = 0; slot < kTiles; ++slot) {
            const RackSlot& rackSlot = state.racks[seat].slots[slot];
            PictureBox* box = m_slots[seat][slot];
            // A seat out of play loses its whole rack, while a used tile of a seat in play leaves
            // its slot visible but without a picture.
            box->setVisible(inPlay(state, seat));
            box->setPicture(rackSlot.available
                                ? &m_pixmaps.imgSource(pictureIndex(seat, rackSlot.rotation, slot))
                                : nullptr);
        }
    }
    const auto appraisal = m_appraisals.empty() ? std::nullopt : m_appraisals[m_position];
    if (m_position == 0 || !appraisal) {
        m_appraisal->clear();
    } else {
        const ReviewStep& step = m_record.games[m_game].steps[m_position - 1];
        const CandidateMove best = appraisal->best;
        // Cell, tile and rotation must all agree; the same tile on the same cell turned otherwise
        // counts as a different move.
        const bool same =
            best.cell == step.cell && best.tile == step.tile && best.rotation == step.rotation;
        m_appraisal->setText(
            same ? tr("The computer would have played the same. Expected final margin: %1.")
                       .arg(signedPoints(appraisal->playedMargin))
                 : tr("The computer would have played tile %1 turned %2 times at %3, expected "
                      "final margin %4; the move played: %5.")
                       .arg(best.tile + 1)
                       .arg(best.rotation)
                       .arg(placeOf(best.cell))
                       .arg(signedPoints(appraisal->bestMargin))
                       .arg(signedPoints(appraisal->playedMargin)));
    }
}

// The line for one position, used both in the list and in the announcement. A move of tile 2 at
// position 5 that removed two tiles and lost 1.5, if that is above kMarkedLoss, reads "5.", the
// seat, "tile 3 at", the place, ", removed 2 tiles (lost 1.5)".
QString ReviewWindow::stepText(int position) const {
    if (position == 0) {
        return tr("Start of the game");
    }
    const ReviewStep& step = m_record.games[m_game].steps[position - 1];
    const QString seat = SpokenNames::seatColour(step.seat);
    // An undo is a step with a position of its own. It returns here, before the tile, the removals
    // and the loss, which belong to placements.
    if (step.kind == ReviewStep::Kind::Undo) {
        return tr("%1. Undo: %2 to move again").arg(position).arg(seat);
    }
    QString text = tr("%1. %2: tile %3 at %4")
                       .arg(position)
                       .arg(seat)
                       .arg(step.tile + 1)
                       .arg(placeOf(step.cell));
    if (!step.removed.empty()) {
        text += step.removed.size() == 1 ? tr(", removed 1 tile")
                                         : tr(", removed %1 tiles").arg(step.removed.size());
    }
    if (const auto appraisal = m_appraisals[position];
        appraisal && appraisal->loss() > kMarkedLoss) {
        text += tr(" (lost %1)").arg(signedPoints(appraisal->loss()));
    }
    return text;
}

QString ReviewWindow::positionWords() const {
    QString words =
        tr("Position %1 of %2: %3.").arg(m_position).arg(positions() - 1).arg(stepText(m_position));
    const GameState& state = shownState();
    if (!m_appraisal->text().isEmpty()) {
        words += QLatin1Char(' ') + m_appraisal->text();
    }
    // A record may stop before its game is over, so the last position alone does not mean the end:
    // without `ended` the seat to move is named there too.
    if (m_position == positions() - 1 && m_record.games[m_game].ended) {
        words += QLatin1Char(' ') + SpokenNames::gameOver();
    } else {
        words += QLatin1Char(' ') + SpokenNames::toMove(state.currentSeat);
    }
    return words;
}

// Adds one row a position in order, so that row and position are the same number, on which goTo
// and appraised rely. Signals are held back, as changes to the current row would call goTo midway.
void ReviewWindow::fillMoves() {
    const QSignalBlocker blocker(m_moves);
    m_moves->clear();
    for (int position = 0; position < positions(); ++position) {
        m_moves->addItem(stepText(position));
    }
}

void ReviewWindow::updateButtons() {
    const bool atStart = m_position <= 0;
    const bool atEnd = m_position >= positions() - 1;
    m_first->setEnabled(!atStart);
    m_back->setEnabled(!atStart);
    m_forward->setEnabled(!atEnd);
    m_last->setEnabled(!atEnd);
    // Analyse and Cancel depend on whether m_analysis is set, so this must be called after each
    // change to it. After a cancel, Analyse stays off until the analysis has ended.
    m_analyse->setEnabled(!m_record.games.empty() && !m_analysis);
    m_cancel->setEnabled(m_analysis != nullptr);
}

// Does nothing without a record or while an analysis exists, so there is one at a time.
void ReviewWindow::analyse() {
    if (m_record.games.empty() || m_analysis) {
        return;
    }
    const ReviewGame& game = m_record.games[m_game];
    int placements = 0;
    for (const ReviewStep& step : game.steps) {
        // Only placements count towards the bar: 12 steps with 2 undos among them make a range of
        // 10.
        placements += step.kind == ReviewStep::Kind::Placement ? 1 : 0;
    }
    m_progress->setRange(0, std::max(placements, 1));
    m_progress->setValue(0);
    // The worker's news comes back through the inbox; once this window has gone, what is still
    // waiting there is dropped.
    m_analysis = std::make_unique<GameAnalysis>(
        game, m_analysisPath,
        [this](int step, const MoveAppraisal& appraisal) {
            // The appraisal is copied into the posted call, as the reference may no longer be
            // valid when the inbox runs it.
            m_inbox->post([this, step, appraisal] { appraised(step, appraisal); });
        },
        [this](int done, int) { m_inbox->post([this, done] { m_progress->setValue(done); }); },
        [this](bool whole, const FileResult& written) {
            m_inbox->post([this, whole, error = written.error] { analysisEnded(whole, error); });
        });
    updateButtons();
}

// Only asks the analysis to stop. The object stays until analysisEnded, or until showRecord or
// showGame drops it; with no analysis there is nothing to do.
void ReviewWindow::cancelAnalysis() {
    if (m_analysis) {
        m_analysis->cancel();
    }
}

// Step 4 belongs to position 5, as position 0 is the start. News that arrives when no analysis is
// held is dropped.
void ReviewWindow::appraised(int step, const MoveAppraisal& appraisal) {
    const int position = step + 1;
    if (!m_analysis || position >= static_cast<int>(m_appraisals.size())) {
        return;
    }
    // Stored first, since stepText and drawPosition below both read it from here.
    m_appraisals[position] = appraisal;
    m_plot->setMargin(position, appraisal.playedMargin);
    m_moves->item(position)->setText(stepText(position));
    if (position == m_position) {
        // Redraws directly, as goTo would return at once for the position already shown.
        drawPosition();
    }
}

// Runs from the inbox and not inside the analysis's own callback, so the object can be released
// here. That comes before updateButtons, which looks at m_analysis to turn Analyse on and Cancel
// off.
void ReviewWindow::analysisEnded(bool whole, const std::string& error) {
    m_analysis.reset();
    updateButtons();
    if (!error.empty()) {
        // Takes the place of the appraisal in the label until the next drawPosition writes there
        // again.
        m_appraisal->setText(
            tr("The analysis could not be kept: %1").arg(QString::fromStdString(error)));
    }
    m_announcer->announce(whole ? tr("Analysis finished.") : tr("Analysis cancelled."));
    // Sent last, so that a listener finds the buttons and m_analysis already settled.
    Q_EMIT analysisStopped(whole);
}

}  // namespace tarnivel
