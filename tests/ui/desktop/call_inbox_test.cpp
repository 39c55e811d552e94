// Calls handed to the window's thread from workers: each runs there once, a sender's in the
// order it sent them, and none runs once its inbox has gone, even when a call ends the inbox.
#include "ui/desktop/call_inbox.h"

#include <QTest>
#include <QThread>
#include <array>
#include <memory>
#include <thread>
#include <vector>

namespace tarnivel {

class CallInboxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyCallRunsOnceOnTheInboxsThreadInItsSendersOrder() {
        constexpr int kSenders = 4;
        constexpr int kCalls = 300;
        CallInbox inbox;
        // Touched only on this thread, so a call run anywhere else is a race the sanitizer sees.
        std::array<std::vector<int>, kSenders> received;
        bool everyCallOnThisThread = true;
        std::vector<std::thread> senders;
        for (int sender = 0; sender < kSenders; ++sender) {
            senders.emplace_back([&, sender] {
                for (int call = 0; call < kCalls; ++call) {
                    inbox.post([&, sender, call] {
                        everyCallOnThisThread &= QThread::currentThread() == inbox.thread();
                        received[sender].push_back(call);
                    });
                }
            });
        }
        // The senders are joined only after their calls have run, so nothing but the inbox
        // orders a call's making before its running.
        QTRY_VERIFY([&] {
            for (const std::vector<int>& calls : received) {
                if (calls.size() < kCalls) {
                    return false;
                }
            }
            return true;
        }());
        for (std::thread& sender : senders) {
            sender.join();
        }
        QCoreApplication::processEvents();
        QVERIFY(everyCallOnThisThread);
        std::vector<int> inOrder(kCalls);
        for (int call = 0; call < kCalls; ++call) {
            inOrder[call] = call;
        }
        for (const std::vector<int>& calls : received) {
            QCOMPARE(calls, inOrder);
        }
    }

    void noCallRunsOnceTheInboxHasGone() {
        bool ran = false;
        auto inbox = std::make_unique<CallInbox>();
        std::thread([&] { inbox->post([&] { ran = true; }); }).join();
        inbox.reset();
        QCoreApplication::processEvents();
        QVERIFY(!ran);

        // A call that ends its inbox is the last of them to run.
        auto* ending = new CallInbox;
        int runs = 0;
        ending->post([&] {
            ++runs;
            delete ending;
        });
        ending->post([&] { ++runs; });
        QTRY_COMPARE(runs, 1);
        QCoreApplication::processEvents();
        QCOMPARE(runs, 1);
    }
};

}  // namespace tarnivel

QTEST_MAIN(tarnivel::CallInboxTest)
#include "call_inbox_test.moc"
