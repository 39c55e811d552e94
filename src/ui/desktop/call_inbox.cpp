#include "ui/desktop/call_inbox.h"

#include <utility>

namespace tarnivel {

CallInbox::CallInbox(QObject* parent) : QObject(parent) {}

void CallInbox::post(std::function<void()> call) {
    {
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(call));
    }
    // By name, so the queued event is made inside Qt and carries nothing of ours.
    QMetaObject::invokeMethod(this, "runWaiting", Qt::QueuedConnection);
}

// Each post queues one wake-up, so each wake-up runs one call; nothing of the inbox is touched
// after it, since the call may be the one that ends it.
void CallInbox::runWaiting() {
    std::function<void()> call;
    {
        const std::lock_guard lock(m_mutex);
        if (m_waiting.empty()) {
            return;
        }
        call = std::move(m_waiting.front());
        m_waiting.pop_front();
    }
    call();
}

}  // namespace tarnivel
