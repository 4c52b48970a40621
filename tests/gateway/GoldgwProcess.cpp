/*
 * Runs the gateway program as a child process and measures it from outside through /proc. The
 * constructor spawns it on port 0 and polls a temporary file until the child has written the port
 * it got. The memory and processor readings then go by the child's pid, and the destructor ends
 * and reaps it.
 */
#include "GoldgwProcess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace gatewaytest {

namespace {

std::string goldgwProcFile(pid_t pid, const char* name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// A field of /proc/PID/status given in kilobytes ("VmRSS:"), in bytes.
long long goldgwStatusBytes(pid_t pid, const std::string& field) {
    // A process that has ended but is not yet reaped has no memory lines in its status, so the
    // field is not found and the result is 0. Otherwise stoll skips the blanks and stops before
    // "kB": "VmRSS:   2048 kB" gives 2097152.
    const std::string status = goldgwProcFile(pid, "status");
    const size_t at = status.find(field);
    if (at == std::string::npos) return 0;
    return std::stoll(status.substr(at + field.size())) * 1024;
}

} // namespace

GoldgwProcess::GoldgwProcess() {
    const std::filesystem::path portFile =
        std::filesystem::temp_directory_path() / ("goldgw-port-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<uintptr_t>(this)));
    // A file left under the same name would be read as this child's port.
    std::filesystem::remove(portFile);
    std::string program = GOLD_GOLDGW_PROGRAM;
    std::string portFileText = portFile.string();
    std::vector<char*> argv{program.data(),
                            const_cast<char*>("--port"),
                            const_cast<char*>("0"),
                            const_cast<char*>("--port-file"),
                            portFileText.data(),
                            const_cast<char*>("--quiet"),
                            nullptr};
    if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        m_pid = -1;
        return;
    }
    for (int tenth = 0; tenth < 300 && m_port < 0; ++tenth) {
        std::ifstream file(portFile);
        // A missing or still empty file fails the read; -1 is put back because a failed extraction
        // may store 0, which would end the loop.
        if (!(file >> m_port) || m_port <= 0) {
            m_port = -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    std::filesystem::remove(portFile);
}

GoldgwProcess::~GoldgwProcess() {
    // With a pid of -1, kill would signal every process this user may signal.
    if (m_pid < 0) return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

long long GoldgwProcess::residentBytes() const {
    return goldgwStatusBytes(m_pid, "VmRSS:");
}

long long GoldgwProcess::peakResidentBytes() const {
    return goldgwStatusBytes(m_pid, "VmHWM:");
}

bool GoldgwProcess::resetPeak() const {
    std::ofstream file("/proc/" + std::to_string(m_pid) + "/clear_refs");
    file << "5";
    // The write reaches the kernel only here, so a refusal shows in the stream's state.
    file.flush();
    return static_cast<bool>(file);
}

double GoldgwProcess::cpuSeconds() const {
    const std::string text = goldgwProcFile(m_pid, "stat");
    // The program name stands in parentheses and may itself hold blanks or parentheses, so fields
    // are counted from the last one.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    for (int i = 3; i < 14; ++i) // after the name: the state (field 3) up to utime (14) and stime (15)
        fields >> field;
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

void GoldgwProcess::kill() const {
    if (m_pid > 0) ::kill(m_pid, SIGKILL);
}

} // namespace gatewaytest
