#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace foundation {

class Clock;
class ManualClock;
class Timer;

// The run loop of the user-interface thread: posted tasks and timers, all timed by one clock.
// Everything but `post`, `stop`, `beginTransfer` and `endTransfer` belongs to the loop's own thread.
//
// With a `ManualClock` the loop never waits on time: `ManualClock::advance` fires what falls due,
// `runUntil` jumps the clock to the next timer when nothing else can happen, and only transfers in
// flight (answers arriving from another thread) are waited for in real time.
class RunLoop {
public:
    using Task = std::function<void()>;

    explicit RunLoop(std::shared_ptr<Clock> clock);
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    const std::shared_ptr<Clock>& clock() const { return m_clock; }
    double now() const;

    // Queues a task to run on the loop's thread, in posting order. Safe from any thread.
    void post(Task task);

    // Schedules a timer first due `interval` seconds from now. Timers fire in order of due time, then
    // of scheduling. A repeating timer keeps its period from its previous due time (an interval below
    // 0.1 ms counts as 0.1 ms); firings missed by a real clock are skipped, not bunched up.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void()> callback);
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats, std::function<void(Timer&)> callback);

    // Runs tasks and timers until `predicate` holds (true) or `limitSeconds` of clock time have passed
    // (false). The predicate is checked after each turn.
    bool runUntil(const std::function<bool()>& predicate, double limitSeconds);
    // Runs until idle: no posted task, no timer due now, no transfer in flight. False when the loop is
    // still busy after `limitSeconds` of real time (a transfer that does not end).
    bool runUntilIdle(double limitSeconds = 60);
    // Runs until `stop`, sleeping until the next timer or posted task.
    void run();
    // Makes `run` return after its current turn. Safe from any thread.
    void stop();

    // Counts work that will end in a posted task (an HTTP transfer): the loop is not idle meanwhile.
    void beginTransfer();
    void endTransfer();
    int transfersInFlight() const;

    // True when nothing is posted, no timer is due and no transfer is in flight.
    bool isIdle();
    // True when tasks wait to run. Safe from any thread.
    bool hasPostedTasks() const;

    // For a front end that waits on its own event source (a desktop window) instead of `run`:
    // runs the posted tasks and the timers due now, without waiting; true when anything ran.
    bool runDueWork();
    // Seconds until the first timer is due (0 when it is overdue); nothing when no timer is scheduled.
    std::optional<double> secondsUntilNextTimer();
    // Called, from whichever thread does it, when a task is posted, a stop is requested or a transfer
    // ends, so that a front end waiting elsewhere wakes up. It runs under the loop's lock: it must
    // only signal, never call back into the loop.
    void setWakeUpHandler(std::function<void()> handler);

private:
    friend class ManualClock;

    struct ScheduledTimer {
        double due;
        std::uint64_t order;
        std::shared_ptr<Timer> timer;
    };

    std::shared_ptr<Timer> addTimer(double interval, bool repeats, std::function<void(Timer&)> callback);
    void pushTimer(std::shared_ptr<Timer> timer);
    // The due time of the first valid timer, pruning invalidated ones.
    std::optional<double> nextTimerDue();
    // Runs the tasks posted so far; true when there were any.
    bool runPostedTasks();
    // Fires the first timer if it is due at `time`; true when one fired.
    bool fireFirstTimerDueBy(double time);
    // One turn: posted tasks, then every timer due now; true when anything ran.
    bool runOneTurn();
    void wakeUp();
    void advanceManualClockTo(double target);
    // Waits at most `seconds` of real time (negative: no limit) for a posted task, and if asked for
    // the end of every transfer or for a stop.
    void waitForWork(double seconds, bool untilNoTransfers, bool untilStop);

    std::shared_ptr<Clock> m_clock;
    ManualClock* m_manualClock = nullptr;
    std::vector<ScheduledTimer> m_timers; // a heap, earliest first
    std::uint64_t m_nextTimerOrder = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    std::deque<Task> m_tasks;
    int m_transfers = 0;
    bool m_stopRequested = false;
    std::function<void()> m_wakeUpHandler;
};

} // namespace foundation
