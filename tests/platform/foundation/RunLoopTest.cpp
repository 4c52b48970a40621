/*
 * Checks RunLoop with its timers, posted tasks, transfers in flight and event sources. Most tests
 * use a ManualClock, so time moves only when a test advances it or the loop jumps to the next
 * timer, and the journal can be compared with exact times. The tests on a RealClock cover waking
 * and stopping the loop from other threads. Where a worker thread takes part, it hands its result
 * over with post, and the loop's own thread runs the task.
 */
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/EventSource.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

using foundation::ManualClock;
using foundation::RunLoop;
using foundation::Timer;

// A run loop on a manual clock, with a journal of what fired and when (seconds since the start).
class ManualLoop : public ::testing::Test {
protected:
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Built from clock, so it must be declared after it: members are initialised in the order of
    // declaration.
    RunLoop loop{clock};
    std::vector<std::pair<std::string, double>> journal;

    double elapsed() const { return clock->now() - ManualClock::kDefaultStart; }
    // The time is read when the returned callback runs, not when note is called, so an entry shows
    // when the timer fired.
    std::function<void()> note(const std::string& name) {
        return [this, name] { journal.emplace_back(name, elapsed()); };
    }
    using Journal = std::vector<std::pair<std::string, double>>;
};

TEST_F(ManualLoop, TimersFireByDueTimeThenSchedulingOrder) {
    auto late = loop.scheduleTimer(3, false, note("late"));
    auto firstAtOne = loop.scheduleTimer(1, false, note("first at 1"));
    auto secondAtOne = loop.scheduleTimer(1, false, note("second at 1"));
    auto immediate = loop.scheduleTimer(0, false, note("immediate"));
    auto tooLate = loop.scheduleTimer(5, false, note("too late"));

    // Each callback sees the clock at its own due time, not at the end of the advance: late is
    // recorded at 3 although the clock ends at 3.5. The timer due at 5 stays pending.
    clock->advance(3.5);

    EXPECT_EQ(journal, (Journal{{"immediate", 0}, {"first at 1", 1}, {"second at 1", 1}, {"late", 3}}));
    EXPECT_DOUBLE_EQ(elapsed(), 3.5);
    EXPECT_FALSE(firstAtOne->isValid()) << "a one-shot timer ends once fired";
    EXPECT_TRUE(tooLate->isValid());
}

TEST_F(ManualLoop, RepeatingTimerKeepsItsPeriodAcrossAdvances) {
    auto timer = loop.scheduleTimer(1, true, note("tick"));
    auto other = loop.scheduleTimer(2, false, note("other"));

    clock->advance(3.5);
    // Both timers are due at 2. The repeating one goes first because it was scheduled first, even
    // though it has fired since then.
    EXPECT_EQ(journal, (Journal{{"tick", 1}, {"tick", 2}, {"other", 2}, {"tick", 3}}));

    // The next tick is due at 4, a whole period after the tick at 3 and not after the end of the
    // last advance. The further 0.25 brings no tick, so the journal stays at five entries.
    clock->advance(0.5);
    clock->advance(0.25);
    EXPECT_EQ(journal.back(), (std::pair<std::string, double>{"tick", 4}));
    EXPECT_EQ(journal.size(), 5u);
    EXPECT_TRUE(timer->isValid());
}

TEST_F(ManualLoop, TimersScheduledByFiredTimersFireInTheSameAdvance) {
    std::shared_ptr<Timer> chained;
    auto first = loop.scheduleTimer(0.5, false, [&] {
        note("first")();
        // The delay counts from the firing time, 0.5, so this is due at 1.0, within the advance to
        // 2.
        chained = loop.scheduleTimer(0.5, false, note("chained"));
        // A posted task runs before the clock moves on, so it is recorded at 0.5, ahead of the
        // timer due at 0.75.
        loop.post(note("posted by first"));
    });
    auto meanwhile = loop.scheduleTimer(0.75, false, note("meanwhile"));

    clock->advance(2);

    EXPECT_EQ(journal,
              (Journal{{"first", 0.5}, {"posted by first", 0.5}, {"meanwhile", 0.75}, {"chained", 1.0}}));
}

TEST_F(ManualLoop, InvalidationStopsTimersAndReleasesWhatTheyHold) {
    auto captured = std::make_shared<int>(7);
    auto invalidatedEarly = loop.scheduleTimer(1, true, [captured] { FAIL() << "invalidated timer fired"; });
    invalidatedEarly->invalidate();
    EXPECT_EQ(captured.use_count(), 1) << "invalidate releases the callback";

    int ticks = 0;
    // This callback form receives its own timer, so it can end it without a handle captured
    // outside. Seven more periods pass after the third tick without a call.
    auto selfStopping = loop.scheduleTimer(1, true, [&](Timer& timer) {
        if (++ticks == 3) timer.invalidate();
    });
    clock->advance(10);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(selfStopping->isValid());
}

TEST_F(ManualLoop, FireRunsAOneShotTimerEarlyAndEndsIt) {
    int fired = 0;
    auto oneShot = loop.scheduleTimer(5, false, [&] { ++fired; });
    oneShot->fire();
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(oneShot->isValid());
    clock->advance(10);
    EXPECT_EQ(fired, 1);

    int ticks = 0;
    auto repeating = loop.scheduleTimer(5, true, [&] { ++ticks; });
    repeating->fire();
    // The clock stands at 10, where the repeating timer was made, so its first scheduled tick is
    // at 15. With the firing by hand that makes two.
    clock->advance(5);
    EXPECT_EQ(ticks, 2) << "firing by hand leaves a repeating schedule as it was";
    EXPECT_TRUE(repeating->isValid());
}

TEST_F(ManualLoop, RunUntilJumpsTheClockToTheNextTimerAndStopsAtTheLimit) {
    bool fired = false;
    auto timer = loop.scheduleTimer(30, false, [&] { fired = true; });
    EXPECT_TRUE(loop.runUntil([&] { return fired; }, 60));
    EXPECT_DOUBLE_EQ(elapsed(), 30);

    auto never = loop.scheduleTimer(100, false, [] {});
    // The limit counts from the time of the call: the clock goes from 30 to 40 and stops there,
    // short of the timer due at 130.
    EXPECT_FALSE(loop.runUntil([] { return false; }, 10));
    EXPECT_DOUBLE_EQ(elapsed(), 40);
    EXPECT_TRUE(never->isValid());
}

TEST_F(ManualLoop, RunUntilIdleRunsDueWorkButDoesNotMoveTheClock) {
    auto later = loop.scheduleTimer(1, false, note("later"));
    auto now = loop.scheduleTimer(0, false, note("now"));
    loop.post(note("posted"));
    EXPECT_FALSE(loop.isIdle());
    EXPECT_TRUE(loop.runUntilIdle());
    // The posted task comes before the due timer, although the timer was scheduled first.
    EXPECT_EQ(journal, (Journal{{"posted", 0}, {"now", 0}}));
    EXPECT_TRUE(loop.isIdle());
    EXPECT_DOUBLE_EQ(elapsed(), 0);
}

TEST_F(ManualLoop, TransfersInFlightKeepTheLoopBusyUntilTheirResultTaskRuns) {
    // Counted before the worker starts; otherwise the loop could find itself idle and return
    // before the result is posted.
    loop.beginTransfer();
    EXPECT_FALSE(loop.isIdle());
    std::atomic<bool> delivered = false;
    std::thread worker([&] {
        loop.post([&] {
            delivered = true;
            // Ended inside the result task, so the loop cannot become idle between the arrival of
            // the result and its handling.
            loop.endTransfer();
        });
    });
    EXPECT_TRUE(loop.runUntilIdle(10));
    worker.join();
    EXPECT_TRUE(delivered);
    EXPECT_EQ(loop.transfersInFlight(), 0);

    // A transfer that never ends: the limit (real time, kept tiny) ends the wait.
    loop.beginTransfer();
    EXPECT_FALSE(loop.runUntilIdle(0.01));
    // Balances beginTransfer, so that no transfer is left counted.
    loop.endTransfer();
}

TEST_F(ManualLoop, ManualClockWaitsForTransfersBeforeMovingTime) {
    // An answer arriving from another thread is handled before a timer later in clock time.
    auto timeout = loop.scheduleTimer(5, false, note("timeout"));
    // With a transfer open the loop waits for the answer instead of jumping to the timer at 5.
    // Once it has ended, the clock may move and the timeout fires.
    loop.beginTransfer();
    std::thread worker([&] {
        loop.post([&] {
            note("answer")();
            loop.endTransfer();
        });
    });
    EXPECT_TRUE(loop.runUntil([&] { return journal.size() == 2; }, 10));
    worker.join();
    EXPECT_EQ(journal, (Journal{{"answer", 0}, {"timeout", 5}}));
}

// A pipe watched by the loop's wait, standing in for a transfer's socket: what arrives on it ends the
// transfer from the loop's own thread. It can also ask for a real-time deadline.
class PipeSource : public foundation::EventSource {
public:
    // The pipe must exist before the source is registered, since prepare hands its read end to the
    // loop.
    explicit PipeSource(RunLoop& loop) : m_loop(loop) {
        EXPECT_EQ(pipe(m_ends), 0);
        loop.addEventSource(this);
    }
    // Leaves the loop before closing the descriptors, so the loop cannot wait on closed ones.
    ~PipeSource() override {
        m_loop.removeEventSource(this);
        close(m_ends[0]);
        close(m_ends[1]);
    }
    // Touches only the pipe, so a thread other than the loop's may call it.
    void send() { EXPECT_EQ(write(m_ends[1], "x", 1), 1); }

    // Seconds of real time to wait at most; a negative value means no deadline.
    double deadline = -1;
    int deadlinesHeard = 0;
    std::vector<std::thread::id> readOn;

    // Adds the read end to what the loop waits on and gives back the deadline.
    double prepare(std::vector<pollfd>& descriptors) override {
        descriptors.push_back({m_ends[0], POLLIN, 0});
        return deadline;
    }
    // Readable data wins over the deadline. If nothing can be read while a deadline is set, the
    // call is taken as the deadline passing, and it is cleared so that it is heard once. Either
    // way the transfer ends in a posted task, which holds a bare this: the loop must run it before
    // the source is destroyed.
    void dispatch(const pollfd* descriptors, std::size_t count) override {
        EXPECT_EQ(count, 1u);
        if (descriptors[0].revents & POLLIN) {
            char byte = 0;
            EXPECT_EQ(read(m_ends[0], &byte, 1), 1);
            readOn.push_back(std::this_thread::get_id());
            m_loop.post([this] { m_loop.endTransfer(); });
        } else if (deadline >= 0) {
            ++deadlinesHeard;
            deadline = -1;
            m_loop.post([this] { m_loop.endTransfer(); });
        }
    }

private:
    // The loop must outlive the source, whose destructor still calls it.
    RunLoop& m_loop;
    int m_ends[2] = {-1, -1};
};

TEST_F(ManualLoop, EventSourcesAreHandledOnTheLoopThreadWhileItWaitsForTransfers) {
    PipeSource source(loop);
    auto timer = loop.scheduleTimer(5, false, note("timer"));
    loop.beginTransfer();
    std::thread sender([&] { source.send(); });
    EXPECT_TRUE(loop.runUntilIdle(10));
    sender.join();
    // The byte is written by sender but must be read on the thread that runs the loop.
    EXPECT_EQ(source.readOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_TRUE(journal.empty()) << "the manual clock did not move";

    // A real-time deadline of the source (a transfer's time-out) ends a wait of the manual clock's loop.
    source.deadline = 0.01;
    loop.beginTransfer();
    EXPECT_TRUE(loop.runUntil([&] { return loop.transfersInFlight() == 0; }, 1));
    EXPECT_EQ(source.deadlinesHeard, 1);
    EXPECT_TRUE(journal.empty());

    // A front end turning the loop by hand hears the source without waiting.
    loop.beginTransfer();
    source.send();
    loop.runDueWork();
    EXPECT_EQ(source.readOn.size(), 2u);
    // Runs any task still posted by the source before the source goes out of scope.
    EXPECT_TRUE(loop.runUntilIdle(1));
}

// A front end that waits on its own events drives the loop turn by turn.
TEST_F(ManualLoop, RunDueWorkRunsOnlyWhatIsDueAndSaysWhetherAnythingRan) {
    auto timer = loop.scheduleTimer(2, false, note("timer"));
    loop.post(note("task"));
    EXPECT_EQ(loop.secondsUntilNextTimer(), 2.0);

    EXPECT_TRUE(loop.runDueWork());
    EXPECT_EQ(journal, (Journal{{"task", 0}}));
    EXPECT_FALSE(loop.runDueWork()) << "nothing due: an idle turn";

    // setNow moves the time without firing anything, unlike advance. The timer due at 2 is
    // therefore one second late, and is recorded at 3 when the loop next takes a turn.
    clock->setNow(clock->now() + 3);
    EXPECT_EQ(loop.secondsUntilNextTimer(), 0.0) << "an overdue timer is due now";
    EXPECT_TRUE(loop.runDueWork());
    EXPECT_EQ(journal.back(), (std::pair<std::string, double>{"timer", 3}));
    EXPECT_EQ(loop.secondsUntilNextTimer(), std::nullopt);
}

TEST(RunLoopRealClock, WakeUpHandlerHearsPostsStopsAndEndedTransfersFromOtherThreads) {
    RunLoop loop(std::make_shared<foundation::RealClock>());
    std::atomic<int> wakeUps{0};
    loop.setWakeUpHandler([&] { ++wakeUps; });
    std::thread other([&] {
        loop.post([] {});
        loop.beginTransfer();
        loop.endTransfer();
        loop.stop();
    });
    other.join();
    // The post, the ended transfer and the stop wake the loop once each; beginning a transfer does
    // not. The handler runs on the calling thread, hence the atomic counter.
    EXPECT_EQ(wakeUps.load(), 3);
    EXPECT_TRUE(loop.runDueWork());
}

TEST(RunLoopRealClock, PostsFromOtherThreadsWakeTheLoopInOrder) {
    RunLoop loop(std::make_shared<foundation::RealClock>());
    // Only the tasks touch this, and they run on the loop's thread, so it needs no lock.
    std::vector<int> seen;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            loop.post([&seen, i] { seen.push_back(i); });
    });
    EXPECT_TRUE(loop.runUntil([&] { return seen.size() == 100; }, 10));
    poster.join();
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(seen[i], i);
}

TEST(RunLoopRealClock, RunSleepsUntilTheTimerThenStopsOnRequest) {
    RunLoop loop(std::make_shared<foundation::RealClock>());
    // Read before the timer is scheduled, so the measured delay cannot come out shorter than the
    // 0.02 asked for.
    double started = loop.now();
    double firedAt = 0;
    std::thread stopper;
    auto timer = loop.scheduleTimer(0.02, false, [&] {
        firedAt = loop.now();
        // run has no condition or limit of its own, so this stop from a second thread is what lets
        // it return. The upper bound below is loose to allow for a busy machine.
        stopper = std::thread([&loop] { loop.stop(); });
    });
    loop.run();
    stopper.join();
    EXPECT_GE(firedAt - started, 0.02);
    EXPECT_LT(firedAt - started, 5.0);
}

} // namespace
