// Calls handed in from any thread and run on the thread the inbox lives in, in the order they
// came. Each call waits in a queue under a standard mutex and the inbox is woken by a queued
// call to a slot of its own, so every step of the hand-over is one that a thread checker sees.
// A call still waiting when the inbox goes is dropped with it.
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace tarnivel {

class CallInbox final : public QObject {
    Q_OBJECT

public:
    explicit CallInbox(QObject* parent = nullptr);

    // Safe from any thread while the inbox lives; `call` runs later on the inbox's thread.
    void post(std::function<void()> call);

private:
    Q_INVOKABLE void runWaiting();

    std::mutex m_mutex;
    std::deque<std::function<void()>> m_waiting;
};

}  // namespace tarnivel
