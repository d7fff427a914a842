// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/error.h"
#include "platform/handler.h"
#include "tests/support/fake_platform.h"
#include "tests/support/test_registry.h"

#include <QTest>
#include <QTimer>

namespace {

// Delivers one more tick of the timer at once, as its own event loop would
// while an error box is open.
void tickNow(QTimer& timer) {
    QMetaObject::invokeMethod(&timer, "timeout", Qt::DirectConnection);
}

} // namespace

class HandlerTest : public QObject {
    Q_OBJECT

private slots:
    void showsAFailureOnceAndGoesOn() {
        FakePlatform platform;
        QObject receiver;
        QTimer sender;
        int calls = 0;
        connectHandler(&sender, &QTimer::timeout, &receiver, [&calls] {
            ++calls;
            throw TallimoError(QStringLiteral("Broken"));
        });
        tickNow(sender);
        tickNow(sender);
        QCOMPARE(calls, 2);
        QCOMPARE(platform.errorBoxes(), (QStringList{"Broken.", "Broken."}));
    }

    // A repeating source that fails stops before its box is shown, and ticks
    // that reach the handler while the box is open are dropped: one box only.
    void aFailingRepeatingHandlerStopsItsSourceAndShowsOneBox() {
        FakePlatform platform;
        QObject receiver;
        QTimer timer;
        timer.start(50);
        int calls = 0;
        connectRepeatingHandler(
            &timer, &QTimer::timeout, &receiver,
            [&calls] {
                ++calls;
                throw TallimoError(QStringLiteral("List index out of bounds (14)"));
            },
            [&timer] { timer.stop(); });
        bool stoppedBeforeTheBox = false;
        platform.whileErrorBox = [&] {
            stoppedBeforeTheBox = !timer.isActive();
            tickNow(timer);
            tickNow(timer);
        };
        tickNow(timer);
        QVERIFY(stoppedBeforeTheBox);
        QCOMPARE(calls, 1);
        QCOMPARE(platform.errorBoxes(), QStringList{"List index out of bounds (14)"});

        platform.whileErrorBox = nullptr;
        tickNow(timer);
        QCOMPARE(calls, 2);
    }

    void aRepeatingHandlerThatSucceedsRunsEveryTime() {
        FakePlatform platform;
        QObject receiver;
        QTimer timer;
        timer.start(50);
        int calls = 0;
        connectRepeatingHandler(
            &timer, &QTimer::timeout, &receiver, [&calls] { ++calls; }, [&timer] { timer.stop(); });
        for (int tick = 0; tick < 3; ++tick)
            tickNow(timer);
        QCOMPARE(calls, 3);
        QVERIFY(timer.isActive());
        QVERIFY(platform.errorBoxes().isEmpty());
    }
};

TALLIMO_TEST(HandlerTest)
#include "handler_test.moc"
