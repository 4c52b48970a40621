#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace foundation {

class Clock;
class EventSource;
class ManualClock;
class Timer;

// The run loop of the user-interface thread: posted tasks and timers, all timed by one clock.
// Everything but `post`, `stop`, `beginTransfer` and `endTransfer` belongs to the loop's own thread.
//
// With a `ManualClock` the loop never waits on time: `ManualClock::advance` fires what falls due,
// `runUntil` jumps the clock to the next timer when nothing else can happen, and only transfers in
// flight are waited for in real time.
//
// The loop's wait is a poll of its wake-up descriptor and of the descriptors of its event sources (the
// HTTP client's sockets), so that their work runs on the loop's own thread between turns.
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
    // still busy after `limitSeconds` of real time (a transfer that does not end), or when `giveUp`,
    // asked before each wait for transfers, holds: the transfers in flight are then left unfinished.
    bool runUntilIdle(double limitSeconds = 60, const std::function<bool()>& giveUp = {});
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

    // Adds a source whose descriptors and real-time deadline the loop's waits include; it must stay
    // alive until removed. Both on the loop's thread.
    void addEventSource(EventSource* source);
    void removeEventSource(EventSource* source);

    // For a front end that waits on its own event source (a desktop window) instead of `run`:
    // handles what the event sources have ready, then runs the posted tasks and the timers due now,
    // without waiting; true when any task or timer ran. While transfers are in flight such a front
    // end must come back often (its wait does not include the sources' descriptors).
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
    // the end of every transfer or for a stop, handling the event sources meanwhile.
    void waitForWork(double seconds, bool untilNoTransfers, bool untilStop);
    // One poll of the wake-up descriptor and the sources' descriptors for at most `seconds` (negative:
    // no limit, 0: no wait), then the sources' dispatch.
    void pollOnce(double seconds);

    std::shared_ptr<Clock> m_clock;
    ManualClock* m_manualClock = nullptr;
    std::vector<ScheduledTimer> m_timers; // a heap, earliest first
    std::uint64_t m_nextTimerOrder = 0;

    std::vector<EventSource*> m_sources;
    int m_wakeDescriptor = -1; // an eventfd, written when the loop is woken during a poll

    mutable std::mutex m_mutex;
    bool m_polling = false;     // the loop waits in a poll and must be woken through the descriptor
    bool m_wakeWritten = false; // the descriptor holds a wake-up not yet read
    std::deque<Task> m_tasks;
    int m_transfers = 0;
    bool m_stopRequested = false;
    std::function<void()> m_wakeUpHandler;
};

} // namespace foundation
