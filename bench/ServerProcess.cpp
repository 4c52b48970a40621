/*
 * Puts a gateway server in a child process and measures it from the parent through /proc. A forked
 * server sends its port back over one pipe and runs until the other is closed; a launched program
 * writes its port to a temporary file, which the parent polls. Both ways give a pid that stop()
 * ends and reaps, so the measurements have to be taken before it.
 */
#include "bench/ServerProcess.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs the server until the parent closes `commands`; its port goes to `report`.
[[noreturn]] void serve(const gateway::GatewayOptions& options, int report, int commands) {
    std::string error;
    auto server = gateway::GatewayServer::start(options, &error);
    // A failed start is reported as port -1, so the parent's read in start() still gets its
    // answer.
    int port = server ? server->port() : -1;
    if (!server) std::fprintf(stderr, "%s\n", error.c_str());
    if (::write(report, &port, sizeof port) != sizeof port) _exit(1);
    char byte;
    while (::read(commands, &byte, 1) > 0) {
    }
    // _exit runs no destructors, so the server has to be destroyed by hand first. It also leaves
    // alone the stdio buffers copied from the parent, which exit would print a second time.
    server.reset();
    _exit(0);
}

// Closes every descriptor but the standard ones and `keep`: a server forked after another must not
// hold that one's command pipe open, or closing it would never stop it.
void closeInheritedDescriptors(std::initializer_list<int> keep) {
    const int most = static_cast<int>(::sysconf(_SC_OPEN_MAX));
    for (int fd = 3; fd < most; ++fd)
        if (std::find(keep.begin(), keep.end(), fd) == keep.end()) ::close(fd);
}

// The port a launched program wrote to `portFile`, waiting up to 10 s for it; -1 without one, and `pid`
// -1 when the program has ended (it is reaped).
int launchedPort(const std::string& portFile, pid_t& pid) {
    for (int tenth = 0; tenth < 100; ++tenth) {
        std::ifstream file(portFile);
        int port = -1;
        if (file >> port && port > 0) return port;
        if (::waitpid(pid, nullptr, WNOHANG) == pid) {
            pid = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return -1;
}

long long statusKilobytes(const std::string& status, const char* field) {
    // From "VmRSS:   2048 kB" stoll skips the blanks and stops at the unit, giving 2048. A missing
    // field, as in the empty text of a process that is gone, gives 0.
    const size_t at = status.find(field);
    if (at == std::string::npos) return 0;
    return std::stoll(status.substr(at + std::string(field).size()));
}

std::string procFile(pid_t pid, const char* name) {
    std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

} // namespace

ServerProcess ServerProcess::start(const gateway::GatewayOptions& options) {
    int report[2];
    int commands[2];
    if (::pipe(report) != 0 || ::pipe(commands) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        // This also closes the child's own copy of commands[1]; with that open, its read would
        // never see the end of the pipe.
        closeInheritedDescriptors({report[1], commands[0]});
        serve(options, report[1], commands[0]);
    }
    ::close(report[1]);
    ::close(commands[0]);
    ServerProcess process{pid, -1, commands[1]};
    // The parent's copy of the write end is closed by now, so a child that dies before reporting
    // ends this read instead of blocking it.
    if (::read(report[0], &process.port, sizeof process.port) != sizeof process.port) process.port = -1;
    ::close(report[0]);
    return process;
}

ServerProcess ServerProcess::launch(const std::string& program) {
    char portFile[] = "/tmp/goldgw-bench-port-XXXXXX";
    // The file starts empty, so launchedPort() reads no number until the program writes one.
    const int file = ::mkstemp(portFile);
    if (file < 0) return {};
    ::close(file);
    const pid_t pid = ::fork();
    if (pid == 0) {
        closeInheritedDescriptors({});
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDOUT_FILENO);
        ::dup2(quiet, STDERR_FILENO);
        ::execl(program.c_str(), program.c_str(), "--port", "0", "--port-file", portFile, "--quiet", nullptr);
        // Reached only when execl fails; launchedPort() then notices the exit without waiting out
        // its 10 s.
        _exit(127);
    }
    ServerProcess process{pid, -1, -1};
    process.port = launchedPort(portFile, process.pid);
    std::remove(portFile);
    return process;
}

ServerProcess ServerProcess::launchOrExit(const std::string& program) {
    ServerProcess server = launch(program);
    if (server.port <= 0) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        // After a timeout the program may still be running; if it has ended, pid is -1 and this
        // does nothing.
        server.stop();
        std::exit(1);
    }
    return server;
}

void ServerProcess::stop() {
    if (pid < 0) return;
    if (commands < 0)
        ::kill(pid, SIGTERM);
    else
        ::close(commands);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

double ServerProcess::cpuSeconds() const {
    const std::string text = procFile(pid, "stat");
    // The name may itself hold spaces or parentheses, so fields are counted from the last ')'.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    // After the name: state (3) ... utime (14) and stime (15).
    for (int i = 3; i < 14; ++i)
        fields >> field;
    // Both are in clock ticks: at 100 a second, 250 and 50 make 3 s.
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

long long ServerProcess::residentBytes() const {
    return statusKilobytes(procFile(pid, "status"), "VmRSS:") * 1024;
}

long long ServerProcess::peakResidentBytes() const {
    return statusKilobytes(procFile(pid, "status"), "VmHWM:") * 1024;
}
