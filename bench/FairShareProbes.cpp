/*
 * Measures how a new client is served while one other client loads the server in one of three
 * ways: slow request heads, unfinished bodies or pipelined polls. Each probe launches its own
 * server, runs the load on a FairAttack thread and waits for its connections to be held. It then
 * sends its own requests through fairExchange at the times fairEvery sets and counts the outcomes
 * in a FairTally. The load is ended before the server is stopped and the figures are printed. The
 * two threads share just the atomics of FairAttack and data that outlives it.
 */
#include "bench/FairShareProbes.h"

#include "bench/GatewayForms.h"
#include "bench/ServerProcess.h"
#include "bench/Stopwatch.h"
#include "platform/security/MD5.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// The customer that fairBudget creates through the control request before it logs in.
constexpr const char* kFairPhone = "13800000001";
constexpr const char* kFairPassword = "abc123";

// A non-blocking loopback connection to `port`, connected within `wait`, or -1.
int fairConnect(int port, std::chrono::milliseconds wait) {
    // Non-blocking, so that connect returns at once and the poll below bounds the wait; the later
    // sends and reads rely on it too.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return fd;
    pollfd entry{fd, POLLOUT, 0};
    int error = 0;
    socklen_t length = sizeof error;
    // Writable means just that the attempt has ended, well or badly; SO_ERROR then tells which. A
    // poll that returns 0 has run out of time.
    if (errno != EINPROGRESS || ::poll(&entry, 1, static_cast<int>(wait.count())) != 1 ||
        ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Sends all of `bytes` on the non-blocking `fd` within `wait`.
bool fairSendAll(int fd, std::string_view bytes, std::chrono::milliseconds wait) {
    // One deadline for all the bytes, so a server that takes them in small pieces cannot stretch
    // the wait with each piece.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!bytes.empty()) {
        // Without MSG_NOSIGNAL, sending on a connection the server has closed would raise SIGPIPE
        // and end the whole bench.
        const ssize_t sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<size_t>(sent));
            continue;
        }
        // A full send buffer or an interrupted call is no failure: the poll below waits for room
        // and the loop tries again.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{fd, POLLOUT, 0};
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) != 1) return false;
    }
    return true;
}

// Whether `text` holds a whole answer: its head and the body its Content-Length gives.
bool fairWholeAnswer(const std::string& text) {
    const size_t headEnd = text.find("\r\n\r\n");
    if (headEnd == std::string::npos) return false;
    const size_t field = text.find("Content-Length: ");
    // The field's name, colon and space are 16 characters, so the number starts at field + 16.
    // When the field is missing, find gives npos, which is not below headEnd, and the body counts
    // as empty. With headEnd at 100 and a length of 20, the answer is whole from 124 bytes on.
    const size_t length = field < headEnd ? std::strtoul(text.c_str() + field + 16, nullptr, 10) : 0;
    return text.size() >= headEnd + 4 + length;
}

// How one request of the new client went.
struct FairAnswer {
    int status = -1; // the answer's status; 0: closed without a whole answer; -1: none within the wait
    double milliseconds = 0;
    std::string text;
};

// `request` on a new connection, up to its whole answer, the server's close, or `wait`.
FairAnswer fairExchange(int port, const std::string& request, std::chrono::milliseconds wait) {
    FairAnswer answer;
    Stopwatch watch;
    // Counted from before the connection is made, so time spent connecting and sending is taken
    // off the time left for reading.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const int fd = fairConnect(port, wait);
    if (fd < 0 || !fairSendAll(fd, request, wait)) {
        // A connection that cannot be made, or does not take the request, counts with those closed
        // without an answer; -1 is left for a wait that runs out while reading.
        answer.status = 0;
    } else {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd entry{fd, POLLIN, 0};
            // Leaves the status at -1, its initial value, with what has arrived so far kept in the
            // text.
            if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) != 1) break;
            char buffer[16384];
            const ssize_t length = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero is the server's close and a negative length an error; either way the answer was
            // not whole, or the loop would have ended after the read before.
            if (length <= 0) {
                answer.status = 0;
                break;
            }
            answer.text.append(buffer, static_cast<size_t>(length));
            if (fairWholeAnswer(answer.text)) {
                // The status follows the first space: in "HTTP/1.1 200 OK" that is at index 8, so
                // atoi reads from index 9 and stops after 200.
                answer.status = std::atoi(answer.text.c_str() + answer.text.find(' ') + 1);
                break;
            }
        }
    }
    answer.milliseconds = watch.seconds() * 1000;
    if (fd >= 0) ::close(fd);
    return answer;
}

// What the new client's requests of one kind came to.
struct FairTally {
    // Each answer adds one to asked and one to exactly one of the other five, so those five sum to
    // asked.
    int asked = 0, withinSecond = 0, later = 0, refused = 0, unanswered = 0, timedOut = 0;
    double slowest = 0;                // of those answered
    std::vector<double> answeredTimes; // in milliseconds

    // `answered`: the answer is the one wanted (else it counts as refused, with its status).
    void add(const FairAnswer& answer, bool answered) {
        // The order of the tests matters: status 0 and -1 are sorted out first, so refused counts
        // just whole answers that were not the wanted one. Times are kept for wanted answers
        // alone, so that a quick refusal does not lower the median.
        ++asked;
        if (answer.status == 0) {
            ++unanswered;
        } else if (answer.status < 0) {
            ++timedOut;
        } else if (!answered) {
            ++refused;
        } else {
            (answer.milliseconds <= 1000 ? withinSecond : later) += 1;
            slowest = std::max(slowest, answer.milliseconds);
            answeredTimes.push_back(answer.milliseconds);
        }
    }
    double median() const {
        if (answeredTimes.empty()) return 0;
        std::vector<double> sorted = answeredTimes;
        std::sort(sorted.begin(), sorted.end());
        // The upper of the two middle values when the count is even: of four times, index 2, the
        // third smallest.
        return sorted[sorted.size() / 2];
    }
    void print(const char* what) const {
        std::printf("  %s: %d asked, %d answered within 1 s, %d later (median %.1f ms, slowest %.1f ms), %d "
                    "refused, %d closed without an answer, %d without one in time\n",
                    what, asked, withinSecond, later, median(), slowest, refused, unanswered, timedOut);
    }
};

// An attacking client on a thread of its own, until it ends.
class FairAttack {
public:
    // The thread uses this object at once, so m_thread must stay declared after the atomics, which
    // are then initialized before it starts. It also holds the object's address, which is why
    // copying is deleted.
    explicit FairAttack(std::function<void(FairAttack&)> run)
        : m_thread([this, run = std::move(run)] { run(*this); }) {}
    ~FairAttack() { end(); }
    FairAttack(const FairAttack&) = delete;
    FairAttack& operator=(const FairAttack&) = delete;

    void end() {
        // Set before the join, since the load's loop ends on seeing it; joining first would wait
        // forever. A second call, as from the destructor after an explicit end, finds nothing left
        // to join.
        stopping = true;
        if (m_thread.joinable()) m_thread.join();
    }

    // The function given to the constructor must look at this regularly and return once it is set.
    std::atomic<bool> stopping{false};
    std::atomic<long> opened{0};        // connections opened so far
    std::atomic<long> held{0};          // connections open now
    std::atomic<long long> received{0}; // bytes of answers read

private:
    std::thread m_thread;
};

// Closes the connections of `held` that the server answered or closed (the same index in `extra`
// goes with them); gives how many.
template <typename Extra> size_t fairDropClosed(std::vector<pollfd>& held, std::vector<Extra>& extra) {
    size_t dropped = 0;
    // Goes from the back because a dropped entry is replaced by the last one, which has then been
    // looked at already. Of five entries, dropping index 2 moves index 4 there, and the walk goes
    // on at 1.
    for (size_t i = held.size(); i-- > 0;) {
        // Relies on the revents of a poll made just before. An answer counts like a close, as the
        // server is then done with the request that was meant to keep it waiting.
        if (!(held[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        ::close(held[i].fd);
        held[i] = held.back();
        held.pop_back();
        // The same move as in held, to keep each connection's extra at its own index.
        extra[i] = extra.back();
        extra.pop_back();
        ++dropped;
    }
    return dropped;
}

// `places` connections, each sending a byte of a request head a second (a head that does not end
// within the server's 10 s), another opened at once for each the server closes.
void fairTakeEveryPlace(FairAttack& attack, int port, size_t places) {
    // Has no empty line at its end, so the head stays unfinished however much of it is sent.
    const std::string head = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: " + std::string(256, 'x');
    std::vector<pollfd> held;
    // Bytes sent so far on the connection of the same index in held.
    std::vector<size_t> sent;
    auto nextByte = std::chrono::steady_clock::now() + 1s;
    while (!attack.stopping) {
        while (held.size() < places && !attack.stopping) {
            const int fd = fairConnect(port, 1s);
            // Gives up filling for this round, so that the connections already held still get
            // their byte and are still polled; the next round tries again.
            if (fd < 0) break;
            ::send(fd, head.data(), 1, MSG_NOSIGNAL);
            held.push_back({fd, POLLIN, 0});
            sent.push_back(1);
            ++attack.opened;
        }
        // Set after the filling loop, so fairAwaitHeld sees the count a whole round reached, not
        // its steps.
        attack.held = static_cast<long>(held.size());
        if (std::chrono::steady_clock::now() >= nextByte) {
            // The index wraps at the end of the head, which is 303 bytes long, so a connection
            // that lasts longer starts again at the first byte instead of reading past the end.
            for (size_t i = 0; i < held.size(); ++i)
                ::send(held[i].fd, &head[sent[i]++ % head.size()], 1, MSG_NOSIGNAL);
            // Adds to the planned time, not to the present one, so the rate stays at a byte a
            // second on average; after a long filling round the bytes overdue go out in the next
            // rounds.
            nextByte += 1s;
        }
        // The 10 ms limit also paces the loop, and bounds how long a stop or the next byte waits
        // here.
        if (::poll(held.data(), held.size(), 10) > 0) fairDropClosed(held, sent);
    }
    for (const pollfd& entry : held)
        ::close(entry.fd);
}

// `connections` connections, each sending all but the last byte of a body of 1,048,576 bytes; one
// opened and filled again for each the server closes.
void fairHoldBodies(FairAttack& attack, int port, size_t connections) {
    // Declares 1,048,576 bytes and brings 1,048,575, so the request stays incomplete and the
    // server has to go on waiting for the last byte.
    const std::string request =
        "POST /health HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 1048576\r\n\r\n" +
        std::string(1048575, 'x');
    std::vector<pollfd> held;
    // fairDropClosed wants a second vector of the same length; there is nothing to remember for
    // these connections, so it holds zeros.
    std::vector<char> none;
    while (!attack.stopping) {
        while (held.size() < connections && !attack.stopping) {
            const int fd = fairConnect(port, 1s);
            if (fd < 0) break;
            // Counted before the body is sent, so connections the server closes during the filling
            // are included in the number opened.
            ++attack.opened;
            if (!fairSendAll(fd, request, 2s)) {
                ::close(fd); // refused meanwhile: another after the next look
                break;
            }
            // Held from here on, with its body sent, so the count that fairBudget waits for is one
            // of filled connections.
            held.push_back({fd, POLLIN, 0});
            none.push_back(0);
        }
        attack.held = static_cast<long>(held.size());
        if (::poll(held.data(), held.size(), 10) > 0) fairDropClosed(held, none);
    }
    for (const pollfd& entry : held)
        ::close(entry.fd);
}

// `connections` connections, each sending `requests` without waiting for an answer and reading every
// answer; one opened again for each the server closes (after its last request).
void fairPipeline(FairAttack& attack, int port, size_t connections, const std::string& requests) {
    std::vector<pollfd> held;
    // How much of `requests` each connection has sent, at the same index as in held.
    std::vector<size_t> sent;
    char drained[65536];
    while (!attack.stopping) {
        while (held.size() < connections && !attack.stopping) {
            const int fd = fairConnect(port, 1s);
            if (fd < 0) break;
            // Asks for room to write as well as for answers, until all the requests are sent.
            held.push_back({fd, POLLIN | POLLOUT, 0});
            sent.push_back(0);
            ++attack.opened;
        }
        attack.held = static_cast<long>(held.size());
        if (::poll(held.data(), held.size(), 10) <= 0) continue;
        // From the back, as in fairDropClosed, because a closed connection is replaced by the last
        // one.
        for (size_t i = held.size(); i-- > 0;) {
            pollfd& entry = held[i];
            if (entry.revents & POLLOUT) {
                // Sends what the socket takes now and goes on from there at the next look, so one
                // full connection does not hold up the others.
                const ssize_t length = ::send(entry.fd, requests.data() + sent[i], requests.size() - sent[i],
                                              MSG_NOSIGNAL | MSG_DONTWAIT);
                if (length > 0) sent[i] += static_cast<size_t>(length);
                // With nothing left to send, a socket with room would make each poll return at
                // once and the loop would spin.
                if (sent[i] == requests.size()) entry.events = POLLIN;
            }
            if (!(entry.revents & (POLLIN | POLLHUP | POLLERR))) continue;
            // The answers are read and thrown away: left unread they would fill the buffers and
            // stall the server's sending, and with it the load.
            const ssize_t length = ::recv(entry.fd, drained, sizeof drained, MSG_DONTWAIT);
            if (length > 0) attack.received += length;
            // A read that would merely block keeps the connection; a close or another error drops
            // it, and the filling loop opens a new one.
            if (length == 0 || (length < 0 && errno != EAGAIN && errno != EWOULDBLOCK)) {
                ::close(entry.fd);
                held[i] = held.back();
                held.pop_back();
                sent[i] = sent.back();
                sent.pop_back();
            }
        }
    }
    for (const pollfd& entry : held)
        ::close(entry.fd);
}

// Waits until `attack` holds `count` connections, at most `wait`.
void fairAwaitHeld(const FairAttack& attack, long count, std::chrono::milliseconds wait) {
    // Returns in the same way when the time runs out, so a caller that needs the number reached
    // must read attack.held, as fairPlaces does.
    for (const auto end = std::chrono::steady_clock::now() + wait;
         attack.held < count && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(10ms);
}

// Asks `ask(i)` at times `every` apart, `times` times.
void fairEvery(std::chrono::milliseconds every, int times, const std::function<void(int)>& ask) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < times; ++i) {
        // Each time is reckoned from the start, so a slow answer does not shift the later ones:
        // with 250 ms between them, number 3 is due at 750 ms. Those already overdue follow
        // without a pause.
        std::this_thread::sleep_until(start + i * every);
        ask(i);
    }
}

// Builds a whole POST request from a form that is already encoded. Content-Length is the form's
// size in bytes, which lets the server find where one request ends and the next begins when
// fairWorkers joins many.
std::string fairPost(const std::string& path, const std::string& form) {
    return "POST " + path +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: "
           "application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(form.size()) + "\r\n\r\n" + form;
}

const std::string kFairHealth = "GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// For the two signed requests made here without a session, the login and the price poll.
const Json kFairNoSession{{"userid", ""}, {"token", ""}, {"phone", ""}};

// A status of 200 is not enough: the body must also be accepted by signedAnswer and carry a
// respCode of 200, so a refusal sent inside an HTTP 200 is counted as refused.
bool fairSignedOk(const FairAnswer& answer, const foundation::Settings& settings) {
    if (answer.status != 200) return false;
    // The empty line is there to be found, as fairExchange gives a status of 200 just for a whole
    // answer; the body starts 4 characters after it.
    const std::optional<Json> reply =
        signedAnswer(answer.text.substr(answer.text.find("\r\n\r\n") + 4), settings);
    return reply && (*reply)["header"].value("respCode", Json()) == Json(200);
}

void fairPlaces(const std::string& program) {
    ServerProcess server = ServerProcess::launchOrExit(program);
    FairAttack attack([port = server.port](FairAttack& a) { fairTakeEveryPlace(a, port, 4096); });
    fairAwaitHeld(attack, 4096, 5s);
    // Read before the first probe, to report how many places were really held rather than how many
    // were wanted.
    const long heldAtStart = attack.held;
    FairTally health;
    // 56 requests 250 ms apart make 14 s, longer than the 10 s the server gives a head, so the
    // probes also meet the moments when places are closed and taken again.
    fairEvery(250ms, 56, [&](int) {
        const FairAnswer answer = fairExchange(server.port, kFairHealth, 2s);
        health.add(answer, answer.status == 200);
    });
    // Joins the thread, so the number opened is final when printed, and the load does not go on
    // trying to connect to a stopped server.
    attack.end();
    server.stop();
    std::printf(
        "places taken: one client holding %ld connections (4,096 wanted), each sending a byte a second, "
        "re-opened as the server closes them (%ld opened in all); a new client's /health every 250 ms "
        "for 14 s (2 s wait):\n",
        heldAtStart, attack.opened.load());
    health.print("/health");
}

void fairBudget(const std::string& program) {
    ServerProcess server = ServerProcess::launchOrExit(program);
    // The forms are signed, and the answers checked, with the default settings.
    const foundation::Settings settings = gateway::GatewayOptions().settings;
    httplib::Client control("127.0.0.1", server.port);
    // Done before the load starts, so that creating the customer does not have to compete with it.
    control.Post("/control/customers", Json{{"phone", kFairPhone}, {"password", kFairPassword}}.dump(),
                 "application/json");
    // Built once and sent again for each probe, so signing is not part of the times measured.
    const std::string login =
        fairPost("/PelloranGateWay/customer/login",
                 signedForm(settings, kFairNoSession,
                            {{"username", kFairPhone}, {"password", security::md5Hex(kFairPassword)}}));
    Stopwatch filling;
    FairAttack attack([port = server.port](FairAttack& a) { fairHoldBodies(a, port, 256); });
    fairAwaitHeld(attack, 256, 10s);
    // The time until 256 filled connections were seen, or about 10 s when they never were.
    const double filled = filling.seconds();
    std::this_thread::sleep_for(300ms); // all read by the server
    FairTally logins;
    // 15 logins 533 ms apart, the last one due 7,462 ms after the first.
    fairEvery(533ms, 15, [&](int) {
        const FairAnswer answer = fairExchange(server.port, login, 5s);
        logins.add(answer, fairSignedOk(answer, settings));
    });
    attack.end();
    server.stop();
    std::printf(
        "bodies' budget: one client holding 256 connections of 1,048,575 bytes of a body each (filled "
        "in %.2f s), refilled as the server closes them (%ld opened in all); a new client's login "
        "every 533 ms for 8 s (5 s wait):\n",
        filled, attack.opened.load());
    logins.print("login");
}

void fairWorkers(const std::string& program) {
    ServerProcess server = ServerProcess::launchOrExit(program);
    const foundation::Settings settings = gateway::GatewayOptions().settings;
    const std::string poll = fairPost("/PelloranGateWay/customer/getCurrentGoldPrice",
                                      signedForm(settings, kFairNoSession, Json::object()));
    std::string polls;
    // Whole requests one after another, which a connection can send without waiting for answers.
    for (int i = 0; i < 1000; ++i)
        polls += poll;
    // Taken while the server is still idle; this size turns the bytes read under load into a
    // number of polls.
    const size_t answerBytes = fairExchange(server.port, poll, 10s).text.size();
    // `polls` is taken by reference, to spare a copy. It must stay declared before attack, so that
    // it still exists when attack's destructor joins the thread.
    FairAttack attack([port = server.port, &polls](FairAttack& a) { fairPipeline(a, port, 1100, polls); });
    fairAwaitHeld(attack, 1100, 5s);
    std::this_thread::sleep_for(1s); // every worker busy
    // The starting point for the rate, so answers read during the build-up are not counted.
    const long long receivedBefore = attack.received;
    Stopwatch probing;
    FairTally health, price;
    // Even turns ask for /health and odd ones for the price, 20 of each, so both meet the same
    // load.
    fairEvery(250ms, 40, [&](int i) {
        if (i % 2 == 0) {
            const FairAnswer answer = fairExchange(server.port, kFairHealth, 10s);
            health.add(answer, answer.status == 200);
        } else {
            const FairAnswer answer = fairExchange(server.port, poll, 10s);
            price.add(answer, fairSignedOk(answer, settings));
        }
    });
    // Worked out before the load ends, so that bytes and time cover the same period. 50,000,000
    // bytes in 10 s, at 500 bytes an answer, give 10,000 polls a second. The max avoids dividing
    // by zero when the sample poll brought no text.
    const double pollsPerSecond = static_cast<double>(attack.received - receivedBefore) /
                                  static_cast<double>(std::max<size_t>(answerBytes, 1)) / probing.seconds();
    attack.end();
    server.stop();
    std::printf("pipelined polls: one client holding 1,100 connections, each pipelining 1,000 signed price "
                "polls (%ld opened in all, %.0f polls answered a second); a new client's /health and price "
                "poll in turn, every 250 ms, at least 10 s (10 s wait):\n",
                attack.opened.load(), pollsPerSecond);
    health.print("/health");
    price.print("price poll");
}

} // namespace

void fairShareProbes(const std::string& program) {
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    // A process may raise its own soft limit as far as the hard one without privileges; the probes
    // need a descriptor for each connection they hold.
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &limit);
    // The 4,096 places plus 256 for the probe's own requests and whatever else is open, 4,352 in
    // all. Below that this probe is left out, as it could not take the places it reports on; the
    // other two hold fewer connections and still run.
    if (limit.rlim_cur < 4096 + 256) {
        std::printf("places taken: skipped, this process may open %llu descriptors only\n",
                    static_cast<unsigned long long>(limit.rlim_cur));
    } else {
        fairPlaces(program);
    }
    fairBudget(program);
    fairWorkers(program);
}
