/*
 * Draws a game's scores as one line a seat, the known margins as small squares and the current
 * position as an upright black line. The owner hands over the points with setPoints, then adds
 * margins and moves the current position; each change asks for a repaint, and paintEvent works the
 * scale out anew from what is held. A click goes the other way: mousePressEvent inverts xOf and
 * reports the position through onPicked, without moving the line itself.
 */
#include "ui/review/game_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "ui/board/looks.h"

namespace tarnivel {

namespace {

constexpr int kMargin = 8;

// The seats' colours, as their names are drawn on the board.
QColor seatColour(Seat seat) {
    switch (seat) {
        case 0:
            return {0, 0, 192};
        case 1:
            return {0, 160, 0};
        case 2:
            return {128, 0, 0};
        default:
            return {32, 32, 32};
    }
}

}  // namespace

GamePlot::GamePlot(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pltGame"));
    setMinimumHeight(120);
    fillBackground(*this, QColor(255, 255, 255));
}

// Goes back to position 0, as the old one may lie beyond the new points; the caller sets the
// current position afterwards.
void GamePlot::setPoints(std::vector<Point> points, std::array<bool, kSeats> inPlay) {
    m_points = std::move(points);
    m_inPlay = inPlay;
    m_current = 0;
    update();
}

// A position outside the points is ignored.
void GamePlot::setMargin(int position, double margin) {
    if (position >= 0 && position < static_cast<int>(m_points.size())) {
        m_points[position].margin = margin;
        update();
    }
}

void GamePlot::setCurrent(int position) {
    m_current = position;
    update();
}

// The max keeps a single point from dividing by zero; it lies at the left margin.
double GamePlot::xOf(int position) const {
    const int steps = std::max(1, static_cast<int>(m_points.size()) - 1);
    return kMargin + (width() - 2.0 * kMargin) * position / steps;
}

void GamePlot::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_points.empty()) {
        return;
    }
    // Scores and margins share one scale, from the lowest margin to the highest score.
    double low = 0;
    // Starting from 0 and 1 keeps zero in view and the span at least 1, even when all scores are
    // 0.
    double high = 1;
    for (const Point& point : m_points) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            if (m_inPlay[seat]) {
                high = std::max(high, double(point.scores[seat]));
            }
        }
        if (point.margin) {
            low = std::min(low, *point.margin);
            high = std::max(high, *point.margin);
        }
    }
    const double span = high - low;
    // Larger values lie higher. With height 120, low 0 and high 26, the value 13 gives 8 + 104 *
    // 13 / 26 = 60.
    const auto yOf = [&](double value) {
        return kMargin + (height() - 2.0 * kMargin) * (high - value) / span;
    };
    painter.setPen(QPen(QColor(160, 160, 160), 1, Qt::DashLine));
    painter.drawLine(QPointF(kMargin, yOf(0)), QPointF(width() - kMargin, yOf(0)));
    // Drawn before a brush is set, as drawPath would otherwise fill the curves.
    for (Seat seat = 0; seat < kSeats; ++seat) {
        if (!m_inPlay[seat]) {
            continue;
        }
        QPainterPath path;
        for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
            const QPointF at(xOf(i), yOf(m_points[i].scores[seat]));
            i == 0 ? path.moveTo(at) : path.lineTo(at);
        }
        painter.setPen(QPen(seatColour(seat), 2));
        painter.drawPath(path);
    }
    for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
        if (const auto margin = m_points[i].margin) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(seatColour(m_points[i].mover));
            painter.drawRect(QRectF(xOf(i) - 2.5, yOf(*margin) - 2.5, 5, 5));
        }
    }
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.drawLine(QPointF(xOf(m_current), kMargin), QPointF(xOf(m_current), height() - kMargin));
}

void GamePlot::mousePressEvent(QMouseEvent* event) {
    if (m_points.empty() || !onPicked) {
        return;
    }
    const int steps = std::max(1, static_cast<int>(m_points.size()) - 1);
    const double fraction = (event->position().x() - kMargin) / (width() - 2.0 * kMargin);
    // Rounds to the nearest position; clicks in the margins are clamped to the first or last.
    onPicked(std::clamp(static_cast<int>(std::lround(fraction * steps)), 0,
                        static_cast<int>(m_points.size()) - 1));
}

}  // namespace tarnivel
