#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace shell {

// Calls a function, on a thread of its own, each time the process receives a signal (the window
// writes a snapshot on SIGUSR1). The signal handler only writes a byte into a pipe, so the function
// may do anything a thread may. One watcher at a time; the previous handling is restored at the end.
class SignalWatcher {
public:
    SignalWatcher(int signal, std::function<void()> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    bool isWatching() const { return m_thread.joinable(); }

private:
    void watch();

    int m_signal;
    std::function<void()> m_onSignal;
    int m_pipe[2] = {-1, -1};
    std::thread m_thread;
    struct ::sigaction m_previous {};
};

} // namespace shell
