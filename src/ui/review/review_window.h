// The review of a recorded game in a window of its own: the board and the racks as they stood
// after any step, drawn with the game's own pictures, the list of steps, and the computer's
// appraisal of every placement on request. It reads a copy of the record and never touches the
// game on the main window, its record or its autosave.
//
// Widgets: frmReview; its board client boardReview with imgReview_0 .. imgReview_48 and the
// rack slots rackReview_<seat>_<slot>; cboGame, lstMoves, btnFirst, btnBack, btnForward,
// btnLast, btnOpen, btnAnalyse, btnCancel, prgAnalysis, lblAppraisal, pltGame.
#pragma once

#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/game_review.h"
#include "rules/game_state.h"

class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace tarnivel {

class Announcer;
class CallInbox;
class BoardSquare;
class GamePlot;
class PictureBox;
class PixmapBank;

class ReviewWindow final : public QWidget {
    Q_OBJECT

public:
    // `pixmaps` must outlive the window.
    ReviewWindow(const PixmapBank& pixmaps, QWidget* parent = nullptr);
    ~ReviewWindow() override;

    // Shows the record `text` (every game in it; the last one first), keeping appraisals in
    // `analysisPath` (empty: nowhere). False with `error` set when the record cannot be read;
    // the window then shows what it showed before.
    bool showRecord(std::string_view text, const std::string& analysisPath, std::string& error);

    // Reads the record file at `path` and shows it, keeping appraisals beside it. False with
    // `error` set when it cannot be read.
    bool openRecordFile(const QString& path, std::string& error);
    // Asks for a record file in a file dialog and shows it.
    void chooseRecord();

    // The game shown (index into the record's games), and the position: 0 the start, n after
    // the game's n-th step.
    int game() const { return m_game; }
    void showGame(int game);
    int position() const { return m_position; }
    int positions() const;
    void goTo(int position);
    const GameState& shownState() const;
    // The board client, laid out as the main window's client.
    QWidget* boardArea() const { return m_client; }
    // The appraisal of the step that led to `position`, once it is known.
    std::optional<MoveAppraisal> appraisal(int position) const;

    // Appraises every placement of the game shown on a worker; progress shows in the bar.
    void analyse();
    void cancelAnalysis();
    bool analysing() const { return m_analysis != nullptr; }

Q_SIGNALS:
    // The analysis has stopped: `whole` when it ran to the end.
    void analysisStopped(bool whole);

private:
    void buildBoard();
    void drawPosition();
    void fillMoves();
    QString stepText(int position) const;
    QString positionWords() const;
    void appraised(int step, const MoveAppraisal& appraisal);
    void analysisEnded(bool whole, const std::string& error);
    void updateButtons();

    const PixmapBank& m_pixmaps;
    ReviewRecord m_record;
    std::string m_analysisPath;
    int m_game = 0;
    int m_position = 0;
    std::vector<std::optional<MoveAppraisal>> m_appraisals;

    QWidget* m_client = nullptr;
    BoardSquare* m_square = nullptr;
    std::array<PictureBox*, kBoardCells> m_cells{};
    std::array<std::array<PictureBox*, kTiles>, kSeats> m_slots{};
    QComboBox* m_games = nullptr;
    QListWidget* m_moves = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QPushButton* m_last = nullptr;
    QPushButton* m_analyse = nullptr;
    QPushButton* m_cancel = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_appraisal = nullptr;
    GamePlot* m_plot = nullptr;
    Announcer* m_announcer = nullptr;
    CallInbox* m_inbox = nullptr;
    std::unique_ptr<GameAnalysis> m_analysis;
};

// How many points a move may be expected to cost against the computer's before the list marks it.
inline constexpr double kMarkedLoss = 3.0;

}  // namespace tarnivel
