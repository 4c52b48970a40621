// The user defaults survive a process killed with SIGKILL in the middle of its saves: this test
// program runs itself as a child that saves a counter over and over, reporting each save once it has
// been flushed, kills the child at a random moment, and reads the file back.
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace {

using foundation::UserDefaults;

constexpr const char* kFolderVariable = "GOLD_SAVE_LOOP_FOLDER";
constexpr int kReportFd = 3;

// The child: counts on from the saved number, saving each with some bulk beside it, and writes each
// number to the report pipe once `flush` has returned for it. Runs until killed.
TEST(UserDefaultsSaveLoop, ChildSavesUntilKilled) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "run by UserDefaultsCrash as its child";
    auto defaults = std::make_shared<UserDefaults>(folder);
    for (long long saved = defaults->integerForKey("saved") + 1;; ++saved) {
        defaults->setInteger(saved, "saved");
        defaults->setObject(std::string(static_cast<size_t>(saved % 4000), 'x'), "bulk");
        if (!defaults->flush()) std::_Exit(2);
        std::string line = std::to_string(saved) + "\n";
        if (::write(kReportFd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) std::_Exit(3);
    }
}

class Child {
public:
    explicit Child(const std::string& folder) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        m_report = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], kReportFd);
        int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        posix_spawn_file_actions_adddup2(&actions, quiet, STDOUT_FILENO);
        std::string filter = "--gtest_filter=UserDefaultsSaveLoop.ChildSavesUntilKilled";
        std::string variable = std::string(kFolderVariable) + "=" + folder;
        std::vector<char*> argv{const_cast<char*>("/proc/self/exe"), filter.data(), nullptr};
        std::vector<char*> envp{variable.data()};
        for (char** e = environ; *e; ++e)
            envp.push_back(*e);
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, "/proc/self/exe", &actions, nullptr, argv.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(quiet);
        ::close(fds[1]);
    }
    ~Child() {
        if (m_report >= 0) ::close(m_report);
    }

    bool started() const { return m_pid > 0 && m_report >= 0; }

    // Waits for the child's first report (a sanitized child takes long to start), reads its reports for
    // `milliseconds` more, then kills it; the last number it reported, or 0.
    long long runThenKill(int milliseconds) {
        pollfd first{m_report, POLLIN, 0};
        if (::poll(&first, 1, 60000) > 0) readReports();
        auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < until) {
            pollfd ready{m_report, POLLIN, 0};
            if (::poll(&ready, 1, 1) > 0 && !readReports()) break;
        }
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        while (readReports()) {
        }
        std::size_t end = m_reports.find_last_of('\n');
        if (end == std::string::npos) return 0;
        std::size_t start = m_reports.find_last_of('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        return std::stoll(m_reports.substr(start, end - start));
    }

private:
    bool readReports() {
        char buffer[4096];
        ssize_t n = ::read(m_report, buffer, sizeof buffer);
        if (n <= 0) return false;
        m_reports.append(buffer, static_cast<size_t>(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_report = -1;
    std::string m_reports;
};

TEST(UserDefaultsCrash, KilledMidSaveTheFileHoldsEverySaveReportedAsFlushed) {
    TemporaryFolder folder;
    std::vector<std::string> logLines;
    auto previous = foundation::Log::setSink([&](std::string_view line) { logLines.emplace_back(line); });
    std::mt19937 random(18);
    long long lastSaved = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Child child(folder.path());
        ASSERT_TRUE(child.started());
        long long reported = child.runThenKill(std::uniform_int_distribution<int>(30, 200)(random));
        long long flushed = std::max(reported, lastSaved);
        UserDefaults defaults(folder.path());
        long long saved = defaults.integerForKey("saved");
        // Unfinished saves removed on opening are reported; a damaged or unreadable file is a fault.
        EXPECT_TRUE(std::none_of(logLines.begin(), logLines.end(), [](const std::string& line) {
            return line.find("damaged") != std::string::npos || line.find("cannot read") != std::string::npos;
        })) << "the file was readable";
        EXPECT_GE(saved, flushed) << "every save reported as flushed is in the file";
        EXPECT_LE(saved, flushed + 1) << "at most the save under way when killed went unreported";
        EXPECT_EQ(defaults.stringForKey("bulk").value_or("").size(), static_cast<size_t>(saved % 4000));
        lastSaved = saved;
    }
    foundation::Log::setSink(previous);
    EXPECT_GT(lastSaved, 0) << "the child saved before it was killed";
}

} // namespace
