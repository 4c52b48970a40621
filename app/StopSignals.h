#pragma once

#include "platform/shell/SignalWatcher.h"

#include <functional>
#include <mutex>

// SIGINT and SIGTERM for the whole of a goldapp run, from its start. While a run has handed them to a
// handler (a run loop that ends cleanly on them, writing the user defaults; a script that stops after
// its command), the handler gets them, on the watcher's thread. At any other moment (starting up,
// waiting for a display to answer, the headless tour) a stop ends the process at once, as the signal's
// own action does: nothing that needs saving has changed yet, or the tour only looks.
class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Hands the signals to a handler for its life.
    class Handling {
    public:
        Handling(StopSignals& signals, std::function<void(int signal)> handler);
        ~Handling();
        Handling(const Handling&) = delete;
        Handling& operator=(const Handling&) = delete;

    private:
        StopSignals& m_signals;
    };

private:
    void stop(int signal);

    std::mutex m_mutex;
    std::function<void(int)> m_handler;
    shell::SignalWatcher m_watcher;
};
