#pragma once

#include "platform/net/FormEncoding.h"
#include "platform/net/HttpResult.h"
#include "platform/net/RequestRecord.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace foundation {
class RunLoop;
class Settings;
} // namespace foundation

namespace net {

// The HTTP client: transfers run on the run loop's thread, driven from the loop's own wait (their
// sockets and curl's time-out are part of it), and each result is handed to its callback as a task on
// the run loop. From the call until that task has run, the request counts as a transfer in flight of
// the run loop. Requests are made on the loop's thread. Certificates are verified for HTTPS (with the
// settings' extra CA file, if any); each transfer ends after the settings' time-out, and an answer
// longer than the settings' limit is a transport failure. A POST follows no redirect. Destroying the
// client ends its transfers; callbacks not yet run are dropped.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResult&)>;
    // Whether a GET follows redirects itself (up to five) or hands each redirect back as its answer.
    enum class Redirects { Follow, Report };

    HttpClient(std::shared_ptr<foundation::RunLoop> runLoop, const foundation::Settings& settings);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // POSTs the fields as application/x-www-form-urlencoded UTF-8.
    void post(const std::string& url, const FormFields& fields, Callback callback);
    // POSTs the body as it is, sent as the content type (e.g. "application/json").
    void postBody(const std::string& url, const std::string& contentType, std::string body,
                  Callback callback);
    void get(const std::string& url, Callback callback, Redirects redirects = Redirects::Follow);
    // Opens a TCP connection to the address's host and port ahead of any request, so that the next
    // request there that needs a new connection takes this one instead of waiting for its own. Only
    // the connection is made: nothing is sent. A connection not taken within a few seconds, or that
    // the server has closed meanwhile, is closed and not used. A host given by name is resolved
    // first, off the loop's thread. Opening ahead is not a transfer: nothing waits for it.
    void preconnect(const std::string& url);

    // Calls `notice` on the loop's thread, once for each transfer still in flight `seconds` of real
    // time after it was asked for, whatever the loop's clock, with its method and address: the loop's
    // waits for transfers end at that time too. A later call replaces the notice; an empty one (the
    // default) turns it off.
    using WaitingNotice = std::function<void(const RequestRecord& request)>;
    void setWaitingNotice(double seconds, WaitingNotice notice);

    // The latest requests whose results have been delivered (at most a few hundred), oldest first, with
    // password fields masked (see SecretMask).
    std::vector<RequestRecord> requestLog() const;
    void clearRequestLog();

private:
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

} // namespace net
