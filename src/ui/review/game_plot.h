// The plot of a reviewed game: each seat's score after every step in its colour, and, once the
// game has been appraised, the expected final margin of every move played for the seat that
// played it. A click picks the step under the pointer.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "rules/game_state.h"

namespace tarnivel {

class GamePlot final : public QWidget {
    Q_OBJECT

public:
    explicit GamePlot(QWidget* parent);

    // One position a step: the seats' scores on the board, and who is in play.
    struct Point {
        std::array<int, kSeats> scores{};
        // The expected final margin of the move that led here, for the seat that played it.
        std::optional<double> margin;
        Seat mover = 0;
    };
    void setPoints(std::vector<Point> points, std::array<bool, kSeats> inPlay);
    void setMargin(int position, double margin);
    void setCurrent(int position);

    std::function<void(int)> onPicked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    double xOf(int position) const;

    std::vector<Point> m_points;
    std::array<bool, kSeats> m_inPlay{};
    int m_current = 0;
};

}  // namespace tarnivel
