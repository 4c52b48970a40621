/*
 * Runs HTTP transfers on a run loop by joining curl's multi interface to the loop's poll. A
 * request is configured and handed to curl, curl names the sockets and the deadline it wants
 * watched, and dispatch tells it what became ready. Finished transfers leave the active list, and
 * their results go to the callback in a posted task. Connections opened ahead wait in a separate
 * list until curl asks for a socket to the same address. Each submitted request is counted as one
 * transfer on the loop, and that count must be given back exactly once.
 */
#include "platform/net/HttpClient.h"

#include "platform/foundation/EventSource.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/SecretMask.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* kUserAgent = "goldsaving/1.0";
constexpr long kMostRedirects = 5;
// The request log keeps this many of the latest requests.
constexpr std::size_t kLogCapacity = 200;
// A connection opened ahead of its request is closed when no request has taken it after this long
// (well within the time servers keep a silent connection open).
constexpr auto kSpareLifetime = std::chrono::seconds(2);

void initialiseCurlOnce() {
    // curl's global set-up must come before other curl calls and is not repeated for later
    // clients.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The bytes of an answer, up to a limit; a longer answer ends the transfer.
struct AnswerBuffer {
    std::string bytes;
    std::size_t limit = 0;
    bool overflowed = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* userData) {
    auto* buffer = static_cast<AnswerBuffer*>(userData);
    // The stored bytes never exceed the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes held, a block of 3 is refused whole, while a block of 2 still fits.
    if (size * count > buffer->limit - buffer->bytes.size()) {
        buffer->overflowed = true;
        return 0; // curl ends the transfer with a write error
    }
    buffer->bytes.append(data, size * count);
    return size * count;
}

bool startsWith(const std::string& text, const char* head) {
    return text.rfind(head, 0) == 0;
}

// A TCP connection opened ahead of the request that will take it.
struct SpareConnection {
    // The struct is copied freely and has no destructor, so whoever takes an entry out of the list
    // must close this socket or pass it on.
    int socket = -1;
    sockaddr_storage peer{};
    socklen_t peerLength = 0;
    Steady::time_point opened = Steady::now();

    bool connectsTo(const sockaddr* address, socklen_t length) const {
        // The raw address holds the family and port as well as the host, so a spare for port 80
        // does not match a request to port 443. Lengths are compared first so that only filled
        // bytes are read.
        return peerLength == length && std::memcmp(&peer, address, length) == 0;
    }
    bool expired() const { return Steady::now() - opened > kSpareLifetime; }
    // Connected without error, and neither closed by the server nor spoken on since.
    bool readyToTake() const {
        if (expired()) return false;
        pollfd state{socket, POLLIN | POLLOUT, 0};
        // The poll does not wait. A connection still being made reports nothing, and one with
        // POLLIN set has either unexpected data or the server's close; only plain writability
        // passes.
        if (::poll(&state, 1, 0) != 1 || state.revents != POLLOUT) return false;
        int error = 0;
        socklen_t length = sizeof error;
        return ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
};

// Everything one transfer needs, kept at a fixed address because curl holds pointers to the answer
// buffer, the error text, the body and the object itself. That is why it cannot be copied and is
// passed around by unique_ptr. The easy handle must have left the multi handle before this is
// destroyed.
struct Request {
    RequestRecord record;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded; charset=utf-8";
    HttpClient::Callback callback;
    bool followRedirects = true;
    Steady::time_point started = Steady::now();
    bool waitingNoticed = false; // the waiting notice has been posted for it

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    AnswerBuffer answer;
    char errorText[CURL_ERROR_SIZE] = {};

    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
        // The header list may be freed only after the handle that uses it.
        if (headers) curl_slist_free_all(headers);
    }
};

} // namespace

// The transfers run on the run loop's thread: curl's sockets and its time-out are part of the loop's
// wait (an event source), and curl works on them when they are ready.
struct HttpClient::Impl : foundation::EventSource, std::enable_shared_from_this<HttpClient::Impl> {
    std::shared_ptr<foundation::RunLoop> loop;
    long timeoutMilliseconds;
    std::string caFile;
    std::size_t maxAnswerBytes = 0;
    CURLM* multi = nullptr;

    // Owns each request from the moment curl accepts it until finish or shutDown takes it out.
    std::vector<std::unique_ptr<Request>> active;
    std::map<curl_socket_t, short> sockets;         // what curl waits for on each socket, as poll events
    std::optional<Steady::time_point> curlDeadline; // when curl wants to hear of its time-out
    Steady::duration waitingNoticeAfter{};
    HttpClient::WaitingNotice waitingNotice;

    std::vector<SpareConnection> spares;
    std::map<CURL*, std::string> connecting; // connect-only transfers to hosts given by name, by host:port
    std::vector<curl_socket_t> takenSpares;  // spares handed to curl, for it to use as connected

    // Guards the log alone. The other members have no lock, so calls that touch them must not run
    // alongside the loop's thread.
    mutable std::mutex logMutex;
    std::deque<RequestRecord> log; // the latest kLogCapacity requests, secrets masked

    void submit(std::unique_ptr<Request> request);
    double prepare(std::vector<pollfd>& descriptors) override;
    void dispatch(const pollfd* descriptors, std::size_t count) override;
    void start(std::unique_ptr<Request> request);
    bool configure(Request& request);
    void collectFinished();
    void finish(Request& request, CURLcode code);
    void deliver(std::unique_ptr<Request> request, HttpResult result);
    std::optional<Steady::time_point> nextWaitingNotice() const;
    void postWaitingNotices();
    void shutDown();

    void preconnect(const std::string& url);
    void openSpare(const sockaddr* address, socklen_t length);
    void connectByName(const std::string& host, const std::string& port);
    void keepSpare(CURL* easy, CURLcode code);
    void addSpare(int socket, const sockaddr* address, socklen_t length);
    curl_socket_t takeSpare(const sockaddr* address, socklen_t length);
    void closeSpares(bool onlyExpired);

    static curl_socket_t onOpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address);
    static int onSocketOptions(void* client, curl_socket_t socket, curlsocktype purpose);
    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* client, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* client);
};

// curl calls this whenever its interest in a socket changes. The latest wish replaces the earlier
// one, and prepare copies the map into the loop's next poll.
int HttpClient::Impl::onSocket(CURL*, curl_socket_t socket, int what, void* client, void*) {
    auto* impl = static_cast<Impl*>(client);
    if (what == CURL_POLL_REMOVE) {
        impl->sockets.erase(socket);
        return 0;
    }
    short events = 0;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
    impl->sockets[socket] = events;
    return 0;
}

int HttpClient::Impl::onTimer(CURLM*, long milliseconds, void* client) {
    auto* impl = static_cast<Impl*>(client);
    // A negative time cancels the deadline. Zero makes it due at once, which is how a newly added
    // transfer gets its first step.
    if (milliseconds < 0)
        impl->curlDeadline.reset();
    else
        impl->curlDeadline = Steady::now() + std::chrono::milliseconds(milliseconds);
    return 0;
}

void HttpClient::Impl::submit(std::unique_ptr<Request> request) {
    // Paired with one endTransfer: in the task that deliver posts, which also covers a request
    // that could not start, or in shutDown for a request still active.
    loop->beginTransfer();
    // curl asks, through its timer, to be called at once: the loop's next wait starts the transfer.
    start(std::move(request));
}

double HttpClient::Impl::prepare(std::vector<pollfd>& descriptors) {
    // Expiry sets no deadline of its own, so an old spare is closed whenever the loop next
    // prepares to wait; readyToTake checks the age again in between.
    closeSpares(true);
    for (const auto& [socket, events] : sockets)
        descriptors.push_back({socket, events, 0});
    std::optional<Steady::time_point> deadline = curlDeadline;
    // The wait ends at the earlier of curl's deadline and the next waiting notice. With curl due
    // in 3 seconds and a notice in 1, the result is about 1.
    if (auto notice = nextWaitingNotice(); notice && (!deadline || *notice < *deadline)) deadline = notice;
    if (!deadline) return -1;
    // A deadline already past must give 0, as a negative result stands for having no deadline.
    return std::max(0.0, std::chrono::duration<double>(*deadline - Steady::now()).count());
}

void HttpClient::Impl::dispatch(const pollfd* descriptors, std::size_t count) {
    int running = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const short ready = descriptors[i].revents;
        if (ready == 0) continue;
        int mask = 0;
        // A hang-up is passed on as readable so that curl reads what is left and finds the end of
        // the stream itself.
        if (ready & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
        if (ready & POLLOUT) mask |= CURL_CSELECT_OUT;
        if (ready & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi, descriptors[i].fd, mask, &running);
    }
    if (curlDeadline && *curlDeadline <= Steady::now()) {
        // Cleared before the call because curl may set a new deadline through onTimer during it;
        // clearing afterwards would lose that one and could stall the transfer.
        curlDeadline.reset();
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    // Finished requests are taken out first, so one that has just completed gets no waiting
    // notice.
    collectFinished();
    postWaitingNotices();
}

// When the first transfer in flight that has not been noticed yet falls due for the waiting notice.
std::optional<Steady::time_point> HttpClient::Impl::nextWaitingNotice() const {
    if (!waitingNotice) return std::nullopt;
    std::optional<Steady::time_point> next;
    for (const auto& request : active)
        if (!request->waitingNoticed && (!next || request->started + waitingNoticeAfter < *next))
            next = request->started + waitingNoticeAfter;
    return next;
}

void HttpClient::Impl::postWaitingNotices() {
    if (!waitingNotice) return;
    const auto now = Steady::now();
    std::weak_ptr<Impl> client = weak_from_this();
    for (auto& request : active) {
        if (request->waitingNoticed || request->started + waitingNoticeAfter > now) continue;
        // Marked when the notice is posted, not when it runs, so a second pass cannot post
        // another. It also takes the request out of nextWaitingNotice, which would otherwise keep
        // returning a time already past.
        request->waitingNoticed = true;
        // A copy, since the request still needs its own record when it finishes. Only the copy's
        // form is masked here.
        RequestRecord record = request->record;
        record.form = SecretMask::maskedForm(record.form);
        // The notice in force when the task runs is called: one turned off meanwhile is not.
        loop->post([client, record = std::move(record)] {
            auto impl = client.lock();
            if (impl && impl->waitingNotice) impl->waitingNotice(record);
        });
    }
}

void HttpClient::Impl::start(std::unique_ptr<Request> request) {
    request->easy = curl_easy_init();
    if (!request->easy || !configure(*request)) {
        // A failed set-up is reported through deliver like any other result, so the callback does
        // not run inside the caller's get or post. The request was never in the active list, so it
        // is handed over directly.
        deliver(std::move(request), HttpResult{0, {}, "the transfer could not be set up", {}});
        return;
    }
    if (curl_multi_add_handle(multi, request->easy) != CURLM_OK) {
        deliver(std::move(request), HttpResult{0, {}, "the transfer could not be started", {}});
        return;
    }
    active.push_back(std::move(request));
}

// Sets every option for one transfer and returns false if an option that must hold, such as the
// URL, the allowed protocols or the CA file, was refused. The other options are set without
// checking their result.
bool HttpClient::Impl::configure(Request& request) {
    CURL* easy = request.easy;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.record.url.c_str()) == CURLE_OK;
    // Lets collectFinished get from curl's handle back to the request; connect-only transfers
    // carry null here instead.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request.answer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // This limits the whole transfer, from resolving the name to the last byte, not just the
    // connecting.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &Impl::onOpenSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, this);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &Impl::onSocketOptions);
    curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
    request.answer.limit = maxAnswerBytes;
    // curl can refuse an answer early when its announced length is too large. appendBody still has
    // to count, because a length may be missing and a compressed body grows as it is unpacked.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes));
    // A POST never follows a redirect: the signed envelope goes only where it was addressed, and a 3xx
    // is its answer. A GET may follow, but never from https down to http.
    const bool follow = request.followRedirects && request.record.method != "POST";
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, follow ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMostRedirects);
    const char* redirectProtocols = startsWith(request.record.url, "https:") ? "https" : "http,https";
    ok = ok && curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, redirectProtocols) == CURLE_OK;
    // Peers are always verified; an extra CA file is trusted beside the system's certificate folder.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) ok = ok && curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str()) == CURLE_OK;
    // Pages may come compressed; the gateway's answers are small, and compressing each one costs the
    // server more time than the bytes saved on the wire.
    if (request.record.method != "POST") curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.record.method == "POST") {
        const std::string contentType = "Content-Type: " + request.contentType;
        request.headers = curl_slist_append(request.headers, contentType.c_str());
        // No "Expect: 100-continue" round trip for larger bodies.
        request.headers = curl_slist_append(request.headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, request.headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes, which would otherwise end it early.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        // curl keeps this pointer without copying the data, so the body must stay unchanged in the
        // request until the transfer ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.c_str());
    }
    return ok;
}

void HttpClient::Impl::collectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        Request* request = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Requests carry a pointer to themselves, while a null pointer marks a connect-only
        // transfer whose connection may become a spare. Both branches remove the handle, so the
        // message must not be used after them.
        if (request)
            finish(*request, message->data.result);
        else
            keepSpare(message->easy_handle, message->data.result);
    }
}

void HttpClient::Impl::finish(Request& request, CURLcode code) {
    // The handle has to leave the multi handle before the request's destructor cleans it up at the
    // end of this path.
    curl_multi_remove_handle(multi, request.easy);
    HttpResult result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(request.answer.bytes);
        char* target = nullptr;
        // Only a GET told not to follow reports where it was sent: a 302 then gives status 302 and
        // the target. A POST keeps followRedirects set, so its 3xx comes back without a
        // redirectURL. The target belongs to curl's handle and is copied while that still exists.
        if (!request.followRedirects && result.status >= 300 && result.status <= 399 &&
            curl_easy_getinfo(request.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            result.redirectURL = target;
    } else if (request.answer.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        // Tested before curl's own text, because an overflow in appendBody would otherwise show up
        // as a mere write error.
        result.error = "the answer is larger than " + std::to_string(maxAnswerBytes) + " bytes";
    } else {
        // The buffer holds the more detailed message when curl wrote one; otherwise the general
        // text for the code is used.
        result.error = request.errorText[0] ? request.errorText : curl_easy_strerror(code);
        request.record.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    }
    for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->get() != &request) continue;
        // Ownership moves out before the erase, which would otherwise destroy the request. The
        // loop must end here because the iterator is no longer valid.
        std::unique_ptr<Request> owned = std::move(*it);
        active.erase(it);
        deliver(std::move(owned), std::move(result));
        return;
    }
}

// Turns a finished or failed request into a log record and a posted task. The request itself, with
// its curl handle, is destroyed before that task runs, so everything the task needs is moved into
// it.
void HttpClient::Impl::deliver(std::unique_ptr<Request> request, HttpResult result) {
    RequestRecord record = std::move(request->record);
    // Masking happens before the record enters the task, so the log does not receive the raw form.
    record.form = SecretMask::maskedForm(record.form);
    record.status = result.status;
    record.error = result.error;
    record.durationSeconds = std::chrono::duration<double>(Steady::now() - request->started).count();
    std::weak_ptr<Impl> client = weak_from_this();
    // A plain pointer, because a shared one inside the loop's own queue would make the loop keep
    // itself alive. The task runs on that loop, so the pointer is valid when it is used.
    foundation::RunLoop* runLoop = loop.get();
    loop->post([client, runLoop, record = std::move(record), result = std::move(result),
                callback = std::move(request->callback)] {
        // A client destroyed meanwhile drops the callback; the transfer still ends.
        if (auto impl = client.lock()) {
            {
                std::lock_guard lock(impl->logMutex);
                impl->log.push_back(record);
                // One record is added at a time, so dropping one is enough: the 201st pushes out
                // the oldest.
                if (impl->log.size() > kLogCapacity) impl->log.pop_front();
            }
            // Called after the log's lock is released, so the callback can read or clear the
            // request log without blocking on itself.
            if (callback) callback(result);
        }
        // Ending after the callback keeps the count above zero when the callback sends another
        // request: it goes from 1 to 2 and back to 1.
        runLoop->endTransfer();
    });
}

// Ends all work without calling any callback. The loop must forget this source first, so that it
// cannot dispatch into a client being taken apart, and the multi handle goes last because the
// transfers have to be removed from it.
void HttpClient::Impl::shutDown() {
    loop->removeEventSource(this);
    for (auto& request : active) {
        curl_multi_remove_handle(multi, request->easy);
        // Stands in for the posted task that will not come. Requests already handed to deliver are
        // no longer active, and their own tasks end them.
        loop->endTransfer();
    }
    active.clear();
    for (auto& [easy, origin] : connecting) {
        // The map's entries still hold these handles during the loop but are not used again before
        // the clear below.
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
    }
    connecting.clear();
    closeSpares(false);
    curl_multi_cleanup(multi);
    multi = nullptr;
}

void HttpClient::Impl::preconnect(const std::string& url) {
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parts(curl_url(), &curl_url_cleanup);
    char* host = nullptr;
    char* port = nullptr;
    // The default-port flag fills in the scheme's port when the URL names none, so an https
    // address without a port gives 443.
    bool parsed = parts && curl_url_set(parts.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
                  curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK &&
                  curl_url_get(parts.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK;
    // Copied before curl's strings are freed; after a failed parse one of them may still be null.
    std::string name = parsed ? host : "", service = parsed ? port : "";
    curl_free(host);
    curl_free(port);
    if (!parsed) return;
    std::string bare = name;
    // getaddrinfo wants an IPv6 address without its brackets: "[::1]" becomes "::1". The bracketed
    // name is kept for building a URL.
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    // An address needs no resolving: its connection starts now, before the loop next waits.
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // The numeric flags forbid a name lookup, so this cannot block on DNS. A host given by name
    // fails here and goes to connectByName.
    if (::getaddrinfo(bare.c_str(), service.c_str(), &hints, &found) == 0) {
        openSpare(found->ai_addr, found->ai_addrlen);
        ::freeaddrinfo(found);
        return;
    }
    connectByName(name, service);
}

void HttpClient::Impl::openSpare(const sockaddr* address, socklen_t length) {
    // At most one spare is kept for each address, even if it is still connecting.
    if (std::any_of(spares.begin(), spares.end(),
                    [&](const SpareConnection& spare) { return spare.connectsTo(address, length); }))
        return;
    int socket = ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) return;
    int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on); // as curl sets its own connections
    // On a non-blocking socket EINPROGRESS is the normal answer. Whether the connection succeeded
    // is found out later, when readyToTake looks at it.
    if (::connect(socket, address, length) != 0 && errno != EINPROGRESS) {
        ::close(socket);
        return;
    }
    addSpare(socket, address, length);
}

void HttpClient::Impl::connectByName(const std::string& host, const std::string& port) {
    // curl resolves the name off this thread; a connect-only transfer over plain HTTP to the same
    // host and port makes the TCP connection and nothing more, whatever the address's scheme.
    std::string origin = host + ":" + port;
    // A second call for the same host and port while the first is still connecting adds nothing.
    for (const auto& [easy, pending] : connecting)
        if (pending == origin) return;
    // The open-socket callback is not set on this handle, so the transfer makes its own connection
    // and does not use up a spare.
    CURL* easy = curl_easy_init();
    if (!easy) return;
    std::string target = "http://" + origin + "/";
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, target.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L) == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMilliseconds);
    // The null pointer is what sends this transfer to keepSpare when it is done.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, nullptr);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Ending the client does not wait for a name still being resolved.
    curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
    if (!ok || curl_multi_add_handle(multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        return;
    }
    // Entered only once curl has accepted the handle, so shutDown can remove every handle listed
    // here from the multi handle.
    connecting.emplace(easy, origin);
}

// Ends a connect-only transfer and, if it connected, keeps its TCP connection as a spare. A
// failure is not reported: the later request simply opens its own connection.
void HttpClient::Impl::keepSpare(CURL* easy, CURLcode code) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (code == CURLE_OK && curl_easy_getinfo(easy, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK &&
        socket != CURL_SOCKET_BAD) {
        // curl closes its connection with the transfer; a duplicate keeps the TCP connection open.
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        int copy = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
        // The peer is read from the socket itself, so the spare is filed under the address the
        // name resolved to, which is what a later request is matched by.
        if (copy >= 0 && ::getpeername(copy, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
            std::none_of(spares.begin(), spares.end(), [&](const SpareConnection& spare) {
                return spare.connectsTo(reinterpret_cast<sockaddr*>(&peer), length);
            }))
            addSpare(copy, reinterpret_cast<sockaddr*>(&peer), length);
        else if (copy >= 0)
            ::close(copy);
    }
    connecting.erase(easy);
    // The descriptor is duplicated before this point because the clean-up closes curl's own one.
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
}

// Takes over the socket and starts its lifetime now, through the default value of the opened time.
void HttpClient::Impl::addSpare(int socket, const sockaddr* address, socklen_t length) {
    SpareConnection spare;
    spare.socket = socket;
    std::memcpy(&spare.peer, address, std::min<std::size_t>(length, sizeof spare.peer));
    spare.peerLength = length;
    spares.push_back(spare);
}

curl_socket_t HttpClient::Impl::takeSpare(const sockaddr* address, socklen_t length) {
    for (auto it = spares.begin(); it != spares.end(); ++it) {
        if (!it->connectsTo(address, length)) continue;
        SpareConnection spare = *it;
        // The entry goes whether or not it can be used: a usable socket now belongs to curl, and a
        // dead or unfinished one is closed so that it does not block a new spare for that address.
        spares.erase(it);
        if (spare.readyToTake()) {
            // Remembered so that onSocketOptions can tell curl to skip connecting this socket.
            takenSpares.push_back(spare.socket);
            return spare.socket;
        }
        ::close(spare.socket);
        return CURL_SOCKET_BAD;
    }
    return CURL_SOCKET_BAD;
}

void HttpClient::Impl::closeSpares(bool onlyExpired) {
    // The predicate closes each socket it reports for removal, so closing and erasing cannot drift
    // apart.
    std::erase_if(spares, [onlyExpired](const SpareConnection& spare) {
        if (onlyExpired && !spare.expired()) return false;
        ::close(spare.socket);
        return true;
    });
}

curl_socket_t HttpClient::Impl::onOpenSocket(void* client, curlsocktype purpose, curl_sockaddr* address) {
    auto* impl = static_cast<Impl*>(client);
    // Only a stream socket for an ordinary outgoing connection may come from the spares. When none
    // fits, a new one is opened just below and curl connects it as usual.
    if (purpose == CURLSOCKTYPE_IPCXN && address->socktype == SOCK_STREAM)
        if (curl_socket_t spare = impl->takeSpare(&address->addr, address->addrlen); spare != CURL_SOCKET_BAD)
            return spare;
    int socket = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    if (socket < 0) return CURL_SOCKET_BAD;
    std::erase(impl->takenSpares, socket); // the number is a new socket's now, never a connected one
    return socket;
}

// curl calls this after it has its socket and before it connects. For a taken spare the answer
// tells it that the connection exists; the entry is used once, so a later socket with the same
// number is treated as new.
int HttpClient::Impl::onSocketOptions(void* client, curl_socket_t socket, curlsocktype) {
    auto* impl = static_cast<Impl*>(client);
    auto taken = std::find(impl->takenSpares.begin(), impl->takenSpares.end(), socket);
    if (taken == impl->takenSpares.end()) return CURL_SOCKOPT_OK;
    impl->takenSpares.erase(taken);
    return CURL_SOCKOPT_ALREADY_CONNECTED;
}

HttpClient::HttpClient(std::shared_ptr<foundation::RunLoop> runLoop, const foundation::Settings& settings)
    : m_impl(std::make_shared<Impl>()) {
    initialiseCurlOnce();
    m_impl->loop = std::move(runLoop);
    m_impl->timeoutMilliseconds = static_cast<long>(settings.httpTimeoutSeconds * 1000);
    // Zero would mean no time-out to curl, so a setting of 0.0004 seconds, which truncates to 0,
    // becomes 1 millisecond.
    if (m_impl->timeoutMilliseconds < 1) m_impl->timeoutMilliseconds = 1;
    m_impl->caFile = settings.httpCAFile;
    // At least one byte, which also turns a zero or negative setting into a valid unsigned limit.
    m_impl->maxAnswerBytes = static_cast<std::size_t>(std::max(1LL, settings.httpMaxAnswerBytes));
    m_impl->multi = curl_multi_init();
    curl_multi_setopt(m_impl->multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(m_impl->multi, CURLMOPT_SOCKETDATA, m_impl.get());
    curl_multi_setopt(m_impl->multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(m_impl->multi, CURLMOPT_TIMERDATA, m_impl.get());
    // Comes last, when the multi handle and its callbacks are ready. The loop is given a plain
    // pointer, which shutDown must take back before the object goes.
    m_impl->loop->addEventSource(m_impl.get());
}

HttpClient::~HttpClient() {
    // Posted tasks hold only weak pointers, so results still waiting in the loop find no client
    // and drop their callbacks.
    m_impl->shutDown();
}

void HttpClient::post(const std::string& url, const FormFields& fields, Callback callback) {
    auto request = std::make_unique<Request>();
    request->record.method = "POST";
    request->record.url = url;
    // The fields are recorded beside the encoded body because masking works on separate names and
    // values.
    request->record.form = fields;
    request->body = formEncode(fields);
    request->callback = std::move(callback);
    m_impl->submit(std::move(request));
}

// Sends a body that is already encoded. The record's form stays empty, so the body does not appear
// in the request log.
void HttpClient::postBody(const std::string& url, const std::string& contentType, std::string body,
                          Callback callback) {
    auto request = std::make_unique<Request>();
    request->record.method = "POST";
    request->record.url = url;
    request->contentType = contentType;
    request->body = std::move(body);
    request->callback = std::move(callback);
    m_impl->submit(std::move(request));
}

void HttpClient::get(const std::string& url, Callback callback, Redirects redirects) {
    auto request = std::make_unique<Request>();
    request->record.method = "GET";
    request->record.url = url;
    request->callback = std::move(callback);
    request->followRedirects = redirects == Redirects::Follow;
    m_impl->submit(std::move(request));
}

void HttpClient::preconnect(const std::string& url) {
    m_impl->preconnect(url);
}

void HttpClient::setWaitingNotice(double seconds, WaitingNotice notice) {
    // Negative seconds count as 0. The new delay also applies to requests already in flight that
    // have had no notice, measured from their own start, and an empty notice turns the feature
    // off.
    m_impl->waitingNoticeAfter =
        std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(std::max(0.0, seconds)));
    m_impl->waitingNotice = std::move(notice);
}

std::vector<RequestRecord> HttpClient::requestLog() const {
    std::lock_guard lock(m_impl->logMutex);
    // Returns a copy made under the lock, so the caller can go through it while new requests are
    // being logged.
    return {m_impl->log.begin(), m_impl->log.end()};
}

void HttpClient::clearRequestLog() {
    std::lock_guard lock(m_impl->logMutex);
    m_impl->log.clear();
}

} // namespace net
