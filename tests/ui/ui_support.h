// Helpers for the window tests: a clock that never makes a test wait, and ways to answer the
// modal dialogs that the window opens.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>

#include "ai/computer_player.h"
#include "flow/clock.h"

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

}  // namespace tarnivel::testing
