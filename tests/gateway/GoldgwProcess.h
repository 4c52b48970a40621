#pragma once

#include <sys/types.h>

#include <string>

namespace gatewaytest {

// The goldgw program this build made, run as a process of its own on a free loopback port (quiet, a
// store in memory), so that its memory and processor time are its own; stopped when the object goes.
class GoldgwProcess {
public:
    GoldgwProcess();
    ~GoldgwProcess();
    GoldgwProcess(const GoldgwProcess&) = delete;
    GoldgwProcess& operator=(const GoldgwProcess&) = delete;

    // The port it listens on; -1 when it did not start within 30 s.
    int port() const { return m_port; }
    std::string baseURL() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // Its resident memory now (VmRSS), and the most it has had since it started or since the peak was
    // last reset (VmHWM), in bytes; 0 once it has ended.
    long long residentBytes() const;
    long long peakResidentBytes() const;
    // Starts the peak over from the memory it has now; false when the system does not allow it.
    bool resetPeak() const;
    // The user and system processor time it has used, in seconds.
    double cpuSeconds() const;
    // Ends it at once (SIGKILL), as a test does once it has seen enough; it is reaped when the object
    // goes. Safe from any thread.
    void kill() const;

private:
    pid_t m_pid = -1;
    int m_port = -1;
};

} // namespace gatewaytest
