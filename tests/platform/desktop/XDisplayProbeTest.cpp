#include "platform/shell/XDisplayProbe.h"

#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/support/xserver/FakeXServer.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using fixtures::FakeXServer;
using shell::XDisplayProbe;
using ProbeTestClock = std::chrono::steady_clock;

// The time the probe is given in these tests.
constexpr double kProbeTestSeconds = 0.5;

double probeTestSecondsSince(ProbeTestClock::time_point start) {
    return std::chrono::duration<double>(ProbeTestClock::now() - start).count();
}

// XAUTHORITY set for the life of the object, then restored.
class ProbeTestAuthority {
public:
    explicit ProbeTestAuthority(const std::string& file) {
        if (const char* old = std::getenv("XAUTHORITY")) m_old = old;
        ::setenv("XAUTHORITY", file.c_str(), 1);
    }
    ~ProbeTestAuthority() {
        m_old.empty() ? ::unsetenv("XAUTHORITY") : ::setenv("XAUTHORITY", m_old.c_str(), 1);
    }
    ProbeTestAuthority(const ProbeTestAuthority&) = delete;
    ProbeTestAuthority& operator=(const ProbeTestAuthority&) = delete;

private:
    std::string m_old;
};

// One entry of an authority file: this machine's display `number` (as xauth writes "host/unix:N").
void writeLocalCookie(const std::string& file, int number, const std::string& cookie) {
    std::array<char, 256> host{};
    ASSERT_EQ(::gethostname(host.data(), host.size() - 1), 0);
    std::ofstream out(file, std::ios::binary);
    auto card16 = [&out](std::size_t value) {
        out.put(static_cast<char>(value >> 8)).put(static_cast<char>(value & 0xff));
    };
    auto field = [&](const std::string& text) {
        card16(text.size());
        out << text;
    };
    card16(256); // a local family
    field(host.data());
    field(std::to_string(number));
    field("MIT-MAGIC-COOKIE-1");
    field(cookie);
}

// The server's answer to the setup, or its silence within the time given (0.5 s here), is what the
// probe reports; it never waits longer than that time, and a refusal's reason is kept as the server
// wrote it, but for its trailing line break and bytes a terminal would act on.
TEST(XDisplayProbe, ReportsTheServersAnswerOrItsSilenceWithinTheTimeGiven) {
    TemporaryFolder folder;
    ProbeTestAuthority authority(folder.path() + "/no-such-file");
    struct Case {
        FakeXServer::Behaviour behaviour;
        std::string reason;
        XDisplayProbe::Outcome outcome;
        std::string detail;
    };
    const std::string required = FakeXServer::kAuthorisationRequired;
    for (const Case& c : {
             Case{FakeXServer::Behaviour::Accepting, required, XDisplayProbe::Outcome::Accepted, ""},
             Case{FakeXServer::Behaviour::Refusing, required, XDisplayProbe::Outcome::Refused,
                  "Authorization required, but no authorization protocol specified"},
             Case{FakeXServer::Behaviour::Refusing, "Invalid MIT-MAGIC-COOKIE-1 key",
                  XDisplayProbe::Outcome::Refused, "Invalid MIT-MAGIC-COOKIE-1 key"},
             Case{FakeXServer::Behaviour::Refusing, "look\x1b]0;title\x07 here\n",
                  XDisplayProbe::Outcome::Refused, "look?]0;title? here"},
             Case{FakeXServer::Behaviour::AskingToAuthenticate, "more, please",
                  XDisplayProbe::Outcome::Refused, "more, please"},
             Case{FakeXServer::Behaviour::Closing, required, XDisplayProbe::Outcome::Closed,
                  "the X server closed the connection without an answer"},
             Case{FakeXServer::Behaviour::Silent, required, XDisplayProbe::Outcome::Silent,
                  "the X server took the connection but sent no answer within 0.5 s"},
         }) {
        FakeXServer server(c.behaviour, c.reason);
        ASSERT_GE(server.displayNumber(), 0);
        const auto start = ProbeTestClock::now();
        const auto answer = XDisplayProbe::probe(server.display(), kProbeTestSeconds);
        const double waited = probeTestSecondsSince(start);
        EXPECT_EQ(answer.outcome, c.outcome) << c.detail;
        EXPECT_EQ(answer.detail, c.detail);
        EXPECT_EQ(server.connectionsTaken(), 1) << c.detail;
        if (c.outcome == XDisplayProbe::Outcome::Silent) {
            EXPECT_GE(waited, kProbeTestSeconds - 0.05);
        }
        // Generous: the bound is what matters, under load.
        EXPECT_LT(waited, kProbeTestSeconds + 4) << c.detail;
    }
}

// The credentials shown are the cookie the authority file holds for this machine's display of that
// number, as Xlib shows it to a server reached on the loopback address; an entry for another display
// is not shown, and a refusal says which file had none.
TEST(XDisplayProbe, ShowsTheCookieOfTheAuthorityFileForThatDisplay) {
    TemporaryFolder folder;
    const std::string file = folder.path() + "/Xauthority";
    const std::string cookie("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10", 16);
    ProbeTestAuthority authority(file);
    for (bool matching : {true, false}) {
        FakeXServer server(FakeXServer::Behaviour::Refusing);
        ASSERT_GE(server.displayNumber(), 0);
        writeLocalCookie(file, matching ? server.displayNumber() : server.displayNumber() + 1, cookie);
        const auto answer = XDisplayProbe::probe(server.display(), kProbeTestSeconds);
        EXPECT_EQ(answer.outcome, XDisplayProbe::Outcome::Refused);
        if (matching) {
            EXPECT_EQ(server.lastCredentialsName(), "MIT-MAGIC-COOKIE-1");
            EXPECT_EQ(server.lastCredentialsData(), cookie);
            EXPECT_EQ(answer.credentials, "the MIT-MAGIC-COOKIE-1 of " + file);
        } else {
            EXPECT_EQ(server.lastCredentialsName(), "");
            EXPECT_EQ(answer.credentials, "no credentials: " + file + " has none for this display");
        }
    }
}

// Where nothing listens, or the value names no display, the probe says so at once and leaves the
// telling to the display library's own attempt.
TEST(XDisplayProbe, NothingToReachIsToldAtOnce) {
    std::string closed;
    {
        FakeXServer gone(FakeXServer::Behaviour::Accepting);
        closed = gone.display();
    }
    for (const std::string& display : {closed, std::string("no display here")}) {
        const auto start = ProbeTestClock::now();
        EXPECT_EQ(XDisplayProbe::probe(display, 3).outcome, XDisplayProbe::Outcome::Unreachable) << display;
        EXPECT_LT(probeTestSecondsSince(start), 2) << display;
    }
}

} // namespace
