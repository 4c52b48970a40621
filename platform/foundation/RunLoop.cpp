/*
 * Runs posted tasks and timers in turns on one thread, and sleeps in a poll between turns. Other
 * threads reach it through the state under m_mutex: they queue a task, request a stop or change
 * the transfer count, then wake the poll through an eventfd. Timers sit in a heap ordered by due
 * time and scheduling order, touched by the loop's thread alone and so kept outside the lock. The
 * run functions share one pattern: take a turn, check for ready work, then wait or move the manual
 * clock.
 */
#include "platform/foundation/RunLoop.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/EventSource.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/Timer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace foundation {

namespace {

constexpr double kShortestRepeat = 0.0001;
// Under a manual clock, the longest real wait for transfers in flight (they end on their own time-out).
constexpr double kShortestTransferWait = 60;
// Caps a single wait, which also keeps the conversion to timespec in range. The run functions
// loop, so a longer wait is simply resumed.
constexpr double kLongestWait = 3600;

using Steady = std::chrono::steady_clock;

double secondsUntil(Steady::time_point deadline) {
    return std::chrono::duration<double>(deadline - Steady::now()).count();
}

Steady::time_point realDeadlineAfter(double seconds) {
    return Steady::now() +
           std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(seconds));
}

timespec timespecOf(double seconds) {
    seconds = std::min(seconds, kLongestWait);
    timespec span{};
    span.tv_sec = static_cast<time_t>(seconds);
    // The fraction left after the whole seconds: 2.5 gives tv_sec 2 and tv_nsec 500000000.
    span.tv_nsec = static_cast<long>((seconds - static_cast<double>(span.tv_sec)) * 1e9);
    return span;
}

} // namespace

RunLoop::RunLoop(std::shared_ptr<Clock> clock) : m_clock(std::move(clock)) {
    // Null for any other clock; this pointer is what later selects between jumping the clock and
    // sleeping.
    m_manualClock = dynamic_cast<ManualClock*>(m_clock.get());
    if (m_manualClock) m_manualClock->attach(this);
    m_wakeDescriptor = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (m_wakeDescriptor < 0) {
        std::perror("run loop: eventfd");
        std::abort();
    }
}

RunLoop::~RunLoop() {
    if (m_manualClock) m_manualClock->detach(this);
    // Callers may still hold the handles scheduleTimer gave them, so pending timers are
    // invalidated rather than just dropped.
    for (auto& scheduled : m_timers)
        scheduled.timer->invalidate();
    close(m_wakeDescriptor);
}

void RunLoop::addEventSource(EventSource* source) {
    if (std::find(m_sources.begin(), m_sources.end(), source) == m_sources.end()) m_sources.push_back(source);
}

void RunLoop::removeEventSource(EventSource* source) {
    m_sources.erase(std::remove(m_sources.begin(), m_sources.end(), source), m_sources.end());
}

double RunLoop::now() const {
    return m_clock->now();
}

void RunLoop::post(Task task) {
    // Notified under the lock, so that the loop cannot see the task, finish and be destroyed before
    // the notification is out.
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
    wakeUp();
}

void RunLoop::wakeUp() {
    // Runs under the lock. Only a loop inside its poll needs the descriptor; one write is enough.
    if (m_polling && !m_wakeWritten) {
        const std::uint64_t one = 1;
        // The flag is set only after a complete write, so a failed one is tried again at the next
        // wake-up.
        if (write(m_wakeDescriptor, &one, sizeof one) == static_cast<ssize_t>(sizeof one))
            m_wakeWritten = true;
    }
    if (m_wakeUpHandler) m_wakeUpHandler();
}

void RunLoop::setWakeUpHandler(std::function<void()> handler) {
    std::lock_guard lock(m_mutex);
    m_wakeUpHandler = std::move(handler);
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats, std::function<void()> callback) {
    return addTimer(interval, repeats, [callback = std::move(callback)](Timer&) { callback(); });
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats,
                                              std::function<void(Timer&)> callback) {
    return addTimer(interval, repeats, std::move(callback));
}

std::shared_ptr<Timer> RunLoop::addTimer(double interval, bool repeats,
                                         std::function<void(Timer&)> callback) {
    // Written as a negation so that NaN, like a negative interval, becomes 0.
    if (!(interval >= 0)) interval = 0;
    // A repeating interval of 0 would stay due forever and keep runOneTurn from ending; it would
    // also be a zero divisor when missed firings are skipped.
    if (repeats) interval = std::max(interval, kShortestRepeat);
    auto timer = Timer::make(interval, repeats, now() + interval, m_nextTimerOrder++, std::move(callback));
    pushTimer(timer);
    return timer;
}

namespace {
struct LaterFirst {
    template <class T> bool operator()(const T& a, const T& b) const {
        // The standard heap functions put the greatest element in front, so "later" counts as
        // greater to bring the earliest timer there. Equal due times fall back to the scheduling
        // order.
        return a.due > b.due || (a.due == b.due && a.order > b.order);
    }
};
} // namespace

void RunLoop::pushTimer(std::shared_ptr<Timer> timer) {
    // Both keys are read before the pointer is moved into the heap entry.
    double due = timer->m_fireDate;
    std::uint64_t order = timer->m_order;
    m_timers.push_back({due, order, std::move(timer)});
    std::push_heap(m_timers.begin(), m_timers.end(), LaterFirst{});
}

std::optional<double> RunLoop::nextTimerDue() {
    // Invalidating a timer does not take it out of the heap; its entry is discarded here once it
    // reaches the front.
    while (!m_timers.empty() && !m_timers.front().timer->isValid()) {
        std::pop_heap(m_timers.begin(), m_timers.end(), LaterFirst{});
        m_timers.pop_back();
    }
    if (m_timers.empty()) return std::nullopt;
    return m_timers.front().due;
}

bool RunLoop::fireFirstTimerDueBy(double time) {
    auto due = nextTimerDue();
    if (!due || *due > time) return false;
    // The timer leaves the heap before its callback runs, because the callback may schedule timers
    // and rearrange m_timers.
    std::pop_heap(m_timers.begin(), m_timers.end(), LaterFirst{});
    std::shared_ptr<Timer> timer = std::move(m_timers.back().timer);
    m_timers.pop_back();

    timer->callOnce();
    if (!timer->m_repeats) {
        timer->invalidate();
        return true;
    }
    // The callback may have invalidated its own timer, which must then not be queued again.
    if (!timer->isValid()) return true;
    double next = *due + timer->m_interval;
    double current = now();
    // With *due 10, an interval of 2 and current 15, next is first 12, then 10 + (2 + 1) * 2 = 16,
    // which stays on the original grid.
    if (next <= current) {
        // Behind schedule (a slow turn or a jump of the clock): skip the missed firings.
        next = *due + (std::floor((current - *due) / timer->m_interval) + 1) * timer->m_interval;
        // Rounding can still leave next no later than current; a whole period from current
        // guarantees progress.
        if (next <= current) next = current + timer->m_interval;
    }
    timer->m_fireDate = next;
    pushTimer(std::move(timer));
    return true;
}

bool RunLoop::hasPostedTasks() const {
    std::lock_guard lock(m_mutex);
    return !m_tasks.empty();
}

bool RunLoop::runPostedTasks() {
    std::deque<Task> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Swapping the queue out lets tasks run without the lock, so they can post in turn; what
        // they post waits for the next call.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks)
        if (task) task();
    return !tasks.empty();
}

bool RunLoop::runOneTurn() {
    bool ran = runPostedTasks();
    // The time is read again for each timer, so one that falls due during an earlier callback
    // still fires in this turn.
    while (fireFirstTimerDueBy(now()))
        ran = true;
    return ran;
}

bool RunLoop::runDueWork() {
    if (!m_sources.empty()) pollOnce(0);
    return runOneTurn();
}

std::optional<double> RunLoop::secondsUntilNextTimer() {
    auto due = nextTimerDue();
    if (!due) return std::nullopt;
    return std::max(0.0, *due - now());
}

// Steps through the due times instead of jumping straight to the target, so a callback reads its
// own due time as now. With timers at 5 and 8 and a target of 10, the clock goes to 5, 8 and 10,
// and tasks posted at each stop run before the next timer.
void RunLoop::advanceManualClockTo(double target) {
    while (runPostedTasks()) {
    }
    for (;;) {
        auto due = nextTimerDue();
        if (!due || *due > target) break;
        // An overdue timer fires at the current time; the clock is never set back.
        if (*due > now()) m_manualClock->setNow(*due);
        fireFirstTimerDueBy(*due);
        while (runPostedTasks()) {
        }
    }
    if (target > now()) m_manualClock->setNow(target);
    while (runPostedTasks()) {
    }
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, double limitSeconds) {
    const double deadline = now() + limitSeconds;
    const auto realDeadline = realDeadlineAfter(std::max(limitSeconds, kShortestTransferWait));
    for (;;) {
        runOneTurn();
        if (predicate()) return true;
        // Ready tasks and due timers go round again before the limit is tested, so work due
        // exactly at the deadline still runs.
        if (hasPostedTasks()) continue;
        auto due = nextTimerDue();
        if (due && *due <= now()) continue;
        if (now() >= deadline) return false;
        if (m_manualClock) {
            if (transfersInFlight() > 0) {
                if (secondsUntil(realDeadline) <= 0) return false;
                // The manual clock stands still while transfers run; this wait is in real time and
                // ends early when a task arrives or the last transfer ends.
                waitForWork(secondsUntil(realDeadline), true, false);
            } else {
                // Jumps no further than the deadline: a timer due at 12 with a deadline of 10
                // moves the clock to 10, and the next pass returns false.
                advanceManualClockTo(due ? std::min(*due, deadline) : deadline);
            }
            continue;
        }
        double wait = deadline - now();
        if (due) wait = std::min(wait, *due - now());
        waitForWork(wait, false, false);
    }
}

bool RunLoop::runUntilIdle(double limitSeconds, const std::function<bool()>& giveUp) {
    const auto realDeadline = realDeadlineAfter(limitSeconds);
    for (;;) {
        runOneTurn();
        if (hasPostedTasks()) continue;
        auto due = nextTimerDue();
        if (due && *due <= now()) continue;
        // Timers due later do not count as work, so a pending repeating timer does not prevent
        // idleness.
        if (transfersInFlight() == 0) return true;
        if (secondsUntil(realDeadline) <= 0 || (giveUp && giveUp())) return false;
        waitForWork(secondsUntil(realDeadline), true, false);
    }
}

void RunLoop::run() {
    for (;;) {
        runOneTurn();
        {
            std::lock_guard lock(m_mutex);
            if (m_stopRequested) {
                // The request is used up here, so run can be called again. A stop made before run
                // still lets one turn pass first.
                m_stopRequested = false;
                return;
            }
        }
        if (hasPostedTasks()) continue;
        auto due = nextTimerDue();
        if (due && *due <= now()) continue;
        // A manual clock moves only by hand, so only posted tasks can wake the loop.
        double wait = (due && !m_manualClock) ? *due - now() : -1;
        waitForWork(wait, false, true);
    }
}

void RunLoop::stop() {
    std::lock_guard lock(m_mutex);
    m_stopRequested = true;
    wakeUp();
}

void RunLoop::beginTransfer() {
    std::lock_guard lock(m_mutex);
    ++m_transfers;
}

void RunLoop::endTransfer() {
    std::lock_guard lock(m_mutex);
    // An endTransfer without a matching beginTransfer leaves the count at 0 instead of making it
    // negative.
    if (m_transfers > 0) --m_transfers;
    wakeUp();
}

int RunLoop::transfersInFlight() const {
    std::lock_guard lock(m_mutex);
    return m_transfers;
}

bool RunLoop::isIdle() {
    if (hasPostedTasks() || transfersInFlight() > 0) return false;
    auto due = nextTimerDue();
    return !(due && *due <= now());
}

void RunLoop::waitForWork(double seconds, bool untilNoTransfers, bool untilStop) {
    const auto deadline = realDeadlineAfter(seconds < 0 ? kLongestWait : std::min(seconds, kLongestWait));
    for (;;) {
        {
            // Checking for work and setting m_polling under one lock closes the gap before the
            // poll: a post is either seen here or finds m_polling set and writes the descriptor.
            std::lock_guard lock(m_mutex);
            if (!m_tasks.empty() || (untilNoTransfers && m_transfers == 0) || (untilStop && m_stopRequested))
                return;
            m_polling = true;
        }
        // The loop checks again after a return, so a long wait may be cut short safely.
        const double left = std::max(0.0, secondsUntil(deadline));
        pollOnce(left);
        // Tested after the poll, so even a wait of 0 gives the event sources one chance to
        // dispatch.
        if (left <= 0) return;
    }
}

void RunLoop::pollOnce(double seconds) {
    std::vector<pollfd> descriptors{{m_wakeDescriptor, POLLIN, 0}};
    std::vector<std::size_t> counts;
    counts.reserve(m_sources.size());
    for (EventSource* source : m_sources) {
        // Each source appends its descriptors to the shared array; the growth is recorded so that
        // dispatch can hand back exactly its own slice.
        const std::size_t before = descriptors.size();
        const double limit = source->prepare(descriptors);
        // The shortest limit wins, and a negative one means none: a wait of 5 with a limit of 0.2
        // becomes 0.2, and an unlimited wait with a limit of 2 becomes 2.
        if (limit >= 0) seconds = seconds < 0 ? limit : std::min(seconds, limit);
        counts.push_back(descriptors.size() - before);
    }
    const timespec span = timespecOf(std::max(0.0, seconds));
    const int ready = ppoll(descriptors.data(), descriptors.size(), seconds < 0 ? nullptr : &span, nullptr);
    {
        std::lock_guard lock(m_mutex);
        m_polling = false;
        if (m_wakeWritten) {
            std::uint64_t count = 0;
            // Reading resets the eventfd counter; left unread, it would make each later poll
            // return at once.
            if (read(m_wakeDescriptor, &count, sizeof count) < 0) {
                // Nothing to read: the wake-up was consumed already.
            }
            m_wakeWritten = false;
        }
    }
    if (ready < 0) return; // interrupted: the caller checks again
    // Sources are added and removed on this thread only, and dispatch does not do either.
    std::size_t offset = 1;
    for (std::size_t i = 0; i < counts.size() && i < m_sources.size(); ++i) {
        m_sources[i]->dispatch(descriptors.data() + offset, counts[i]);
        offset += counts[i];
    }
}

} // namespace foundation
