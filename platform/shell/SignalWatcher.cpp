/*
 * Turns asynchronous signals into ordinary calls on a thread by way of a pipe. The constructor
 * publishes the pipe's write end in a process-wide table, installs the handler and then starts the
 * thread, which blocks in `watch`. The handler sends each signal's number as one byte, and `watch`
 * hands it to the stored function. The destructor puts the earlier dispositions back, wakes the
 * thread with the quit byte and joins it before closing the pipe it reads.
 */
#include "platform/shell/SignalWatcher.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {

constexpr int kSignalLimit = 65;

// The write end of the pipe of the watcher of each signal plus one (0: no watcher), for the handler,
// which can reach nothing else safely.
std::atomic<int> g_signalPipes[kSignalLimit];

// The byte that stops the watching thread; signals are sent as their numbers (all above 0).
constexpr char kQuit = 0;

void onSignal(int signal) {
    // The handler can interrupt code that is about to read errno after a failed call, and `write`
    // may change it.
    int saved = errno;
    int fd = signal > 0 && signal < kSignalLimit ? g_signalPipes[signal].load() - 1 : -1;
    if (fd >= 0) {
        char byte = static_cast<char>(signal);
        [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

SignalWatcher::SignalWatcher(std::vector<int> signals, std::function<void(int)> onSignalled)
    : m_signals(std::move(signals)), m_onSignal(std::move(onSignalled)) {
    // Without a pipe no thread starts, so `isWatching` stays false and the destructor has no
    // handlers to restore.
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) return;
    m_previous.resize(m_signals.size());
    for (std::size_t i = 0; i < m_signals.size(); ++i) {
        int signal = m_signals[i];
        if (signal <= 0 || signal >= kSignalLimit) continue;
        // Stored before the handler is installed, so that the first signal already finds its pipe.
        // Descriptor 7 is stored as 8, and an empty entry gives the handler -1.
        g_signalPipes[signal].store(m_pipe[1] + 1);
        struct ::sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, &m_previous[i]);
    }
    m_thread = std::thread([this] { watch(); });
}

SignalWatcher::SignalWatcher(int signal, std::function<void()> onSignalled)
    : SignalWatcher(std::vector<int>{signal}, [call = std::move(onSignalled)](int) { call(); }) {}

SignalWatcher::~SignalWatcher() {
    if (m_thread.joinable()) {
        for (std::size_t i = 0; i < m_signals.size(); ++i) {
            int signal = m_signals[i];
            if (signal <= 0 || signal >= kSignalLimit) continue;
            ::sigaction(signal, &m_previous[i], nullptr);
            g_signalPipes[signal].store(0);
        }
        char byte = kQuit;
        [[maybe_unused]] ssize_t written = ::write(m_pipe[1], &byte, 1);
        m_thread.join();
    }
    for (int fd : m_pipe)
        if (fd >= 0) ::close(fd);
}

void SignalWatcher::watch() {
    for (;;) {
        char byte = kQuit;
        ssize_t got = ::read(m_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        // A closed pipe or a read error ends the thread just as the quit byte does.
        if (got <= 0 || byte == kQuit) return;
        m_onSignal(static_cast<unsigned char>(byte));
    }
}

} // namespace shell
