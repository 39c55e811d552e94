// The program's clock: the real one, with pauses that keep the program answering but take no
// input.
#pragma once

#include <QList>
#include <functional>

#include "seams/clock.h"

class QAction;

namespace tarnivel {

// As the clock it is given, except for its pauses. A pause runs the event loop with the user's
// input held back: the windows repaint and assistive technology gets its answers, while the keys,
// clicks, drags and shortcuts that arrive are dropped, so that none of them acts on the turn after
// the pause. Only the actions given to `watch` stay at hand by their shortcuts (Quit), and a
// window manager's close request is handled as always. The pause ends at once when the program
// is ending, so that Quit, a close request or a lost display are honoured without waiting.
class WatchedClock final : public Clock {
public:
    // Keeps time by `real`, which must outlive it.
    explicit WatchedClock(Clock& real) : m_real(real) {}

    // `ending` is asked during pauses, every few hundredths of a second and after every event;
    // true once the program is ending. The actions in `live` (which must outlive the clock, or
    // the next call of watch) still take their shortcuts during a pause.
    void watch(std::function<bool()> ending, QList<QAction*> live) {
        m_ending = std::move(ending);
        m_live = std::move(live);
    }

    double now() override { return m_real.now(); }
    // @pre a QCoreApplication exists, on this thread, when events are to be handled; without
    // one the pause only waits.
    void pause(double seconds) override;
    std::uint64_t seed() override { return m_real.seed(); }

private:
    Clock& m_real;
    std::function<bool()> m_ending;
    QList<QAction*> m_live;
};

}  // namespace tarnivel
