// Helpers for the window tests: a clock that never makes a test wait, and ways to answer the
// modal dialogs that the window opens.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

#include "ai/computer_player.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/board/picture_boxes.h"
#include "ui/main_window.h"

namespace tarnivel::testing {

// Time that moves on by a computer move's whole thinking time at every look, and at once
// through a pause, so that a computer move's five seconds and a placement's two pass without
// real waiting. (A shorter step would leave the move idling in the window's event loop, which
// waits on the real clock, for what remains of its five seconds at every look.)
class SteppingClock final : public Clock {
public:
    double now() override { return m_now += kThinkingTime; }
    void pause(double seconds) override { m_now += seconds; }
    std::uint64_t seed() override { return 12345; }

private:
    double m_now = 0;
};

// The visible modal dialog or message box of the given object name, if one is open.
inline QWidget* openDialog(const QString& objectName) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->objectName() == objectName) {
            return widget;
        }
    }
    return nullptr;
}

// Runs `answer` on the dialog named `objectName` as soon as it is open, from inside its modal
// loop. Checks again every few milliseconds until it has run, for up to five seconds; deleting
// the timer returned gives up at once.
inline QTimer* whenOpen(const QString& objectName, std::function<void(QWidget&)> answer) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto left = std::make_shared<int>(1000);
    QObject::connect(timer, &QTimer::timeout, [timer, objectName, answer, left] {
        if (QWidget* dialog = openDialog(objectName); dialog != nullptr || --*left == 0) {
            timer->stop();
            timer->deleteLater();
            if (dialog != nullptr) {
                answer(*dialog);
            }
        }
    });
    timer->start();
    return timer;
}

// The rack slots' object names before the slot number, by seat.
inline constexpr std::array<const char*, kSeats> kRackNames{"imgBlue", "imgGreen", "imgRed",
                                                            "imgBlack"};

inline BoardCellBox* cellBox(const MainWindow& window, Cell cell) {
    return window.findChild<BoardCellBox*>(QStringLiteral("imgField_%1").arg(cell));
}
inline RackSlotBox* slotBox(const MainWindow& window, Seat seat, TileId slot) {
    return window.findChild<RackSlotBox*>(
        QStringLiteral("%1_%2").arg(QLatin1String(kRackNames[seat])).arg(slot));
}

// A main window on `clock` and `random`, shown and holding the keyboard.
inline std::unique_ptr<MainWindow> openMainWindow(Clock& clock, Random& random) {
    auto window = std::make_unique<MainWindow>(clock, random);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        return nullptr;
    }
    return window;
}

// Lets the window's event loop run until the game session waits for a person (or has no game
// running, or is closing): a placement's pause and computer turns are over. False if it never
// does within a generous time.
inline bool settle(MainWindow& window, int timeoutMs = 60000) {
    const auto waitsForInput = [&window] {
        const TurnController::Phase phase = window.controller().phase();
        return phase != TurnController::Phase::Pausing && phase != TurnController::Phase::Thinking;
    };
    return QTest::qWaitFor(waitsForInput, timeoutMs);
}

// Lets the event loop run until no modal dialog is open: the dialogs that a command opened have
// been answered (by whenOpen, say). False if one is still open after `timeoutMs`.
inline bool dialogsAnswered(int timeoutMs = 5000) {
    return QTest::qWaitFor([] { return QApplication::activeModalWidget() == nullptr; }, timeoutMs);
}

// As dialogsAnswered, for a command whose dialogs a test answers or leaves open: once none is
// open, or after `timeoutMs`, the test goes on.
inline void waitForDialogs(int timeoutMs = 3000) {
    [[maybe_unused]] const bool answered = dialogsAnswered(timeoutMs);
}

// Sets a game up through the New Game dialog, as Play with these texts does, and waits until
// the window has the keyboard again and computer seats drawn first have moved. False if it
// never gets there.
inline bool playThroughNewGame(MainWindow& window, const std::array<QString, kSeats>& entries) {
    whenOpen(QStringLiteral("frmNewGame"), [entries](QWidget& dialog) {
        for (Seat seat = 0; seat < kSeats; ++seat) {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtPlayer_%1").arg(seat))
                ->setText(entries[seat]);
        }
        dialog.findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
    });
    window.controller().onNewGameCommand();
    return dialogsAnswered() && QTest::qWaitForWindowActive(&window) && settle(window);
}

}  // namespace tarnivel::testing
