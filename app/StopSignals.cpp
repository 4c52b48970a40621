/*
 * Sends SIGINT and SIGTERM to the handler installed at the time, or else ends the process by the
 * signal. The watcher calls stop, which reads m_handler under m_mutex; a Handling sets it when
 * built and clears it when destroyed, under the same mutex.
 */
#include "app/StopSignals.h"

#include <csignal>
#include <cstdlib>

#include <pthread.h>

namespace {

// Ends the process as `signal` does when nothing handles it, so that its status tells the signal.
[[noreturn]] void endBySignal(int signal) {
    struct ::sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // A blocked signal would stay pending after raise, and the process would run on to the _Exit.
    sigset_t unblocked;
    sigemptyset(&unblocked);
    sigaddset(&unblocked, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblocked, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal);
}

} // namespace

StopSignals::StopSignals() : m_watcher({SIGINT, SIGTERM}, [this](int signal) { stop(signal); }) {}

void StopSignals::stop(int signal) {
    std::lock_guard lock(m_mutex);
    if (!m_handler) endBySignal(signal);
    // Called with the mutex held, so ~Handling waits for a running handler to return; a handler
    // that destroyed its own Handling would deadlock.
    m_handler(signal);
}

StopSignals::Handling::Handling(StopSignals& signals, std::function<void(int)> handler) : m_signals(signals) {
    std::lock_guard lock(m_signals.m_mutex);
    m_signals.m_handler = std::move(handler);
}

StopSignals::Handling::~Handling() {
    std::lock_guard lock(m_signals.m_mutex);
    m_signals.m_handler = nullptr;
}
