// Measures how the main window waits while a computer seat thinks: the processor time a
// computer move takes against its wall time, and how long an event arriving during the think
// waits before it is handled. Plays a few real-time moves of Ann against the computer in the
// real window (offscreen unless a platform is named) and prints the figures.
//
// With "strong" or "expert", the computer plays at that level, chosen from the menu: its search
// runs on a worker thread, whose processor time the share includes, and after the moves measured,
// Quit is chosen 20 ms into one more think and the time until the event loop has ended is measured.
//
//   tarnivel_computer_move_idle [MOVES] [strong|expert]
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "flow/turn_controller.h"
#include "seams/clock.h"
#include "seams/random.h"
#include "ui/main_window.h"

namespace {

using namespace tarnivel;
using Steady = std::chrono::steady_clock;

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
    return std::chrono::duration<double>(Steady::now().time_since_epoch()).count();
}

// The real clock. A computer move begins by taking a seed from it, which marks the think's
// start; the move's end is the controller's report of the move.
class MarkingClock final : public Clock {
public:
    double now() override { return m_clock.now(); }
    void pause(double seconds) override { m_clock.pause(seconds); }
    std::uint64_t seed() override {
        if (const auto action = std::exchange(atThink, nullptr)) {
            action();
        }
        wallStart = wallSeconds();
        cpuStart = processSeconds();
        thinking = true;
        return m_clock.seed();
    }

    std::function<void()> atThink;
    std::atomic<bool> thinking = false;
    double wallStart = 0;
    double cpuStart = 0;

private:
    SteadyClock m_clock;
};

// An event stamped with the moment it was posted.
class StampedEvent : public QEvent {
public:
    static inline const Type kType = static_cast<Type>(QEvent::registerEventType());
    StampedEvent(double postedAt, bool duringThink)
        : QEvent(kType), postedAt(postedAt), duringThink(duringThink) {}
    double postedAt;
    bool duringThink;
};

class LatencyMeter : public QObject {
public:
    std::vector<double> delays;

    bool event(QEvent* event) override {
        if (event->type() != StampedEvent::kType) {
            return QObject::event(event);
        }
        const auto* stamped = static_cast<StampedEvent*>(event);
        if (stamped->duringThink) {
            delays.push_back(wallSeconds() - stamped->postedAt);
        }
        return true;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const int moves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const bool expert = argc > 2 && std::string(argv[2]) == "expert";
    const bool strong = expert || (argc > 2 && std::string(argv[2]) == "strong");

    MarkingClock clock;
    XoshiroRandom random;
    MainWindow window(clock, random);
    window.show();
    clock.thinking = false;
    if (strong) {
        window
            .findChild<QAction*>(expert ? QStringLiteral("mnuGamExpert")
                                        : QStringLiteral("mnuGamStrong"))
            ->trigger();
    }

    struct Move {
        double wall;
        double cpu;
    };
    std::vector<Move> measured;
    double quitChosenAt = 0;
    window.controller().setMoveObserver([&](Seat, const CandidateMove&) {
        if (!clock.thinking) {
            return;
        }
        clock.thinking = false;
        measured.push_back({wallSeconds() - clock.wallStart, processSeconds() - clock.cpuStart});
        if (strong && static_cast<int>(measured.size()) == moves) {
            clock.atThink = [&] {
                QTimer::singleShot(20, &window, [&] {
                    quitChosenAt = wallSeconds();
                    window.findChild<QAction*>(QStringLiteral("mnuGamQuit"))->trigger();
                });
            };
        }
    });

    LatencyMeter meter;
    std::atomic<bool> posting = true;
    std::thread poster([&] {
        while (posting) {
            std::this_thread::sleep_for(std::chrono::milliseconds(37));
            QCoreApplication::postEvent(&meter, new StampedEvent(wallSeconds(), clock.thinking));
        }
    });

    // Ann plays Blue against a computer seat: the New Game dialog is answered as it opens, and
    // Ann drops her lowest tile on the first free cell whenever it is her turn, until enough
    // computer moves have been measured (at the Strong and Expert levels, Quit ends the run).
    auto* driver = new QTimer(&app);
    QObject::connect(driver, &QTimer::timeout, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == QLatin1String("frmNewGame")) {
                top->findChild<QLineEdit*>(QStringLiteral("txtPlayer_0"))->setText("Ann");
                top->findChild<QLineEdit*>(QStringLiteral("txtPlayer_2"))->setText("computer");
                top->findChild<QPushButton*>(QStringLiteral("btnPlay"))->click();
                return;
            }
        }
        TurnController& controller = window.controller();
        const GameState& state = controller.state();
        if (state.playerCount == 0) {
            return;
        }
        if (state.gameOver || (!strong && static_cast<int>(measured.size()) >= moves)) {
            QCoreApplication::quit();
            return;
        }
        if (controller.phase() != TurnController::Phase::PersonToMove || state.currentSeat != 0) {
            return;
        }
        Cell target = kNoCell;
        for (Cell cell = 0; cell < kBoardCells && target == kNoCell; ++cell) {
            if (state.board[cell].state == CellState::Empty) {
                target = cell;
            }
        }
        for (TileId slot = 0; slot < kTiles; ++slot) {
            if (state.racks[0].slots[slot].available) {
                controller.onTileDropped(target, 0, slot);
                return;
            }
        }
    });
    driver->start(10);
    QTimer::singleShot(0, [&] { window.controller().onNewGameCommand(); });
    QApplication::exec();
    const double endedAt = wallSeconds();
    posting = false;
    poster.join();

    double worstShare = 0;
    for (const Move& move : measured) {
        const double share = move.cpu / move.wall;
        worstShare = std::max(worstShare, share);
        std::printf("computer move: wall %.3f s, processor %.3f s, %.2f%%\n", move.wall, move.cpu,
                    100 * share);
    }
    std::sort(meter.delays.begin(), meter.delays.end());
    if (!meter.delays.empty()) {
        const double median = meter.delays[meter.delays.size() / 2];
        std::printf("events posted during the think: %zu, delay median %.2f ms, worst %.2f ms\n",
                    meter.delays.size(), 1000 * median, 1000 * meter.delays.back());
    }
    bool withinBudget = !measured.empty() && !meter.delays.empty() && meter.delays.back() <= 0.020;
    if (strong) {
        const double quitTime = quitChosenAt > 0 ? endedAt - quitChosenAt : -1;
        std::printf("Quit chosen during a%s think: the event loop ended %.1f ms later\n",
                    expert ? "n Expert" : " Strong", 1000 * quitTime);
        withinBudget = withinBudget && quitTime >= 0 && quitTime <= 0.5;
        std::printf("%s: at most 20 ms event delay, Quit within 0.5 s\n",
                    withinBudget ? "within budget" : "OVER BUDGET");
    } else {
        withinBudget = withinBudget && worstShare <= 0.05;
        std::printf("%s: at most 5%% processor time and 20 ms event delay\n",
                    withinBudget ? "within budget" : "OVER BUDGET");
    }
    return withinBudget ? 0 : 1;
}
