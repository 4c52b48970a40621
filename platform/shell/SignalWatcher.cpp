#include "platform/shell/SignalWatcher.h"

#include <atomic>
#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace shell {

namespace {

// The write end of the watcher's pipe, for the handler (which can reach nothing else safely).
std::atomic<int> g_signalPipe{-1};

constexpr char kSignalled = 's';
constexpr char kQuit = 'q';

void onSignal(int) {
    int saved = errno;
    int fd = g_signalPipe.load();
    if (fd >= 0) {
        char byte = kSignalled;
        [[maybe_unused]] ssize_t written = ::write(fd, &byte, 1);
    }
    errno = saved;
}

} // namespace

SignalWatcher::SignalWatcher(int signal, std::function<void()> onSignalled)
    : m_signal(signal), m_onSignal(std::move(onSignalled)) {
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) return;
    g_signalPipe.store(m_pipe[1]);
    struct ::sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(m_signal, &action, &m_previous);
    m_thread = std::thread([this] { watch(); });
}

SignalWatcher::~SignalWatcher() {
    if (m_thread.joinable()) {
        ::sigaction(m_signal, &m_previous, nullptr);
        g_signalPipe.store(-1);
        char byte = kQuit;
        [[maybe_unused]] ssize_t written = ::write(m_pipe[1], &byte, 1);
        m_thread.join();
    }
    for (int fd : m_pipe)
        if (fd >= 0) ::close(fd);
}

void SignalWatcher::watch() {
    for (;;) {
        char byte = 0;
        ssize_t got = ::read(m_pipe[0], &byte, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0 || byte == kQuit) return;
        m_onSignal();
    }
}

} // namespace shell
