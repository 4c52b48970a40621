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

#include <poll.h>

namespace net {

namespace {

using Steady = std::chrono::steady_clock;

constexpr const char* kUserAgent = "goldsaving/1.0";
constexpr long kMostRedirects = 5;
// The request log keeps this many of the latest requests.
constexpr std::size_t kLogCapacity = 200;

void initialiseCurlOnce() {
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

struct Request {
    RequestRecord record;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded; charset=utf-8";
    HttpClient::Callback callback;
    bool followRedirects = true;
    Steady::time_point started = Steady::now();

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    AnswerBuffer answer;
    char errorText[CURL_ERROR_SIZE] = {};

    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        if (easy) curl_easy_cleanup(easy);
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

    std::vector<std::unique_ptr<Request>> active;
    std::map<curl_socket_t, short> sockets;         // what curl waits for on each socket, as poll events
    std::optional<Steady::time_point> curlDeadline; // when curl wants to hear of its time-out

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
    void shutDown();

    static int onSocket(CURL* easy, curl_socket_t socket, int what, void* client, void* socketData);
    static int onTimer(CURLM* multi, long milliseconds, void* client);
};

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
    if (milliseconds < 0)
        impl->curlDeadline.reset();
    else
        impl->curlDeadline = Steady::now() + std::chrono::milliseconds(milliseconds);
    return 0;
}

void HttpClient::Impl::submit(std::unique_ptr<Request> request) {
    loop->beginTransfer();
    // curl asks, through its timer, to be called at once: the loop's next wait starts the transfer.
    start(std::move(request));
}

double HttpClient::Impl::prepare(std::vector<pollfd>& descriptors) {
    for (const auto& [socket, events] : sockets)
        descriptors.push_back({socket, events, 0});
    if (!curlDeadline) return -1;
    return std::max(0.0, std::chrono::duration<double>(*curlDeadline - Steady::now()).count());
}

void HttpClient::Impl::dispatch(const pollfd* descriptors, std::size_t count) {
    int running = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const short ready = descriptors[i].revents;
        if (ready == 0) continue;
        int mask = 0;
        if (ready & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
        if (ready & POLLOUT) mask |= CURL_CSELECT_OUT;
        if (ready & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
        curl_multi_socket_action(multi, descriptors[i].fd, mask, &running);
    }
    if (curlDeadline && *curlDeadline <= Steady::now()) {
        curlDeadline.reset();
        curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
    }
    collectFinished();
}

void HttpClient::Impl::start(std::unique_ptr<Request> request) {
    request->easy = curl_easy_init();
    if (!request->easy || !configure(*request)) {
        deliver(std::move(request), HttpResult{0, {}, "the transfer could not be set up", {}});
        return;
    }
    if (curl_multi_add_handle(multi, request->easy) != CURLM_OK) {
        deliver(std::move(request), HttpResult{0, {}, "the transfer could not be started", {}});
        return;
    }
    active.push_back(std::move(request));
}

bool HttpClient::Impl::configure(Request& request) {
    CURL* easy = request.easy;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, request.record.url.c_str()) == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &request.answer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMilliseconds);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    request.answer.limit = maxAnswerBytes;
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
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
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
        finish(*request, message->data.result);
    }
}

void HttpClient::Impl::finish(Request& request, CURLcode code) {
    curl_multi_remove_handle(multi, request.easy);
    HttpResult result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &result.status);
        result.body = std::move(request.answer.bytes);
        char* target = nullptr;
        if (!request.followRedirects && result.status >= 300 && result.status <= 399 &&
            curl_easy_getinfo(request.easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target)
            result.redirectURL = target;
    } else if (request.answer.overflowed || code == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the answer is larger than " + std::to_string(maxAnswerBytes) + " bytes";
    } else {
        result.error = request.errorText[0] ? request.errorText : curl_easy_strerror(code);
    }
    for (auto it = active.begin(); it != active.end(); ++it) {
        if (it->get() != &request) continue;
        std::unique_ptr<Request> owned = std::move(*it);
        active.erase(it);
        deliver(std::move(owned), std::move(result));
        return;
    }
}

void HttpClient::Impl::deliver(std::unique_ptr<Request> request, HttpResult result) {
    RequestRecord record = std::move(request->record);
    record.form = SecretMask::maskedForm(record.form);
    record.status = result.status;
    record.error = result.error;
    record.durationSeconds = std::chrono::duration<double>(Steady::now() - request->started).count();
    std::weak_ptr<Impl> client = weak_from_this();
    foundation::RunLoop* runLoop = loop.get();
    loop->post([client, runLoop, record = std::move(record), result = std::move(result),
                callback = std::move(request->callback)] {
        // A client destroyed meanwhile drops the callback; the transfer still ends.
        if (auto impl = client.lock()) {
            {
                std::lock_guard lock(impl->logMutex);
                impl->log.push_back(record);
                if (impl->log.size() > kLogCapacity) impl->log.pop_front();
            }
            if (callback) callback(result);
        }
        runLoop->endTransfer();
    });
}

void HttpClient::Impl::shutDown() {
    loop->removeEventSource(this);
    for (auto& request : active) {
        curl_multi_remove_handle(multi, request->easy);
        loop->endTransfer();
    }
    active.clear();
    curl_multi_cleanup(multi);
    multi = nullptr;
}

HttpClient::HttpClient(std::shared_ptr<foundation::RunLoop> runLoop, const foundation::Settings& settings)
    : m_impl(std::make_shared<Impl>()) {
    initialiseCurlOnce();
    m_impl->loop = std::move(runLoop);
    m_impl->timeoutMilliseconds = static_cast<long>(settings.httpTimeoutSeconds * 1000);
    if (m_impl->timeoutMilliseconds < 1) m_impl->timeoutMilliseconds = 1;
    m_impl->caFile = settings.httpCAFile;
    m_impl->maxAnswerBytes = static_cast<std::size_t>(std::max(1LL, settings.httpMaxAnswerBytes));
    m_impl->multi = curl_multi_init();
    curl_multi_setopt(m_impl->multi, CURLMOPT_SOCKETFUNCTION, &Impl::onSocket);
    curl_multi_setopt(m_impl->multi, CURLMOPT_SOCKETDATA, m_impl.get());
    curl_multi_setopt(m_impl->multi, CURLMOPT_TIMERFUNCTION, &Impl::onTimer);
    curl_multi_setopt(m_impl->multi, CURLMOPT_TIMERDATA, m_impl.get());
    m_impl->loop->addEventSource(m_impl.get());
}

HttpClient::~HttpClient() {
    m_impl->shutDown();
}

void HttpClient::post(const std::string& url, const FormFields& fields, Callback callback) {
    auto request = std::make_unique<Request>();
    request->record.method = "POST";
    request->record.url = url;
    request->record.form = fields;
    request->body = formEncode(fields);
    request->callback = std::move(callback);
    m_impl->submit(std::move(request));
}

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

std::vector<RequestRecord> HttpClient::requestLog() const {
    std::lock_guard lock(m_impl->logMutex);
    return {m_impl->log.begin(), m_impl->log.end()};
}

void HttpClient::clearRequestLog() {
    std::lock_guard lock(m_impl->logMutex);
    m_impl->log.clear();
}

} // namespace net
