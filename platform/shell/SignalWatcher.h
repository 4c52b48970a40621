#pragma once

#include <csignal>
#include <functional>
#include <thread>
#include <vector>

namespace shell {

// Calls a function, on a thread of its own, each time the process receives one of the watched signals
// (the window writes a snapshot on SIGUSR1; the program ends its run loop on SIGINT and SIGTERM). The
// signal handler only writes a byte into a pipe, so the function may do anything a thread may. A
// signal is watched by one watcher at a time; the previous handling is restored at the end. Watching
// replaces an ignored disposition too (a program started in the background by a script inherits an
// ignored SIGINT).
class SignalWatcher {
public:
    SignalWatcher(std::vector<int> signals, std::function<void(int signal)> onSignal);
    SignalWatcher(int signal, std::function<void()> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    bool isWatching() const { return m_thread.joinable(); }

private:
    void watch();

    std::vector<int> m_signals;
    std::function<void(int)> m_onSignal;
    int m_pipe[2] = {-1, -1};
    std::thread m_thread;
    std::vector<struct ::sigaction> m_previous;
};

} // namespace shell
