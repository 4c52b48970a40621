/*
 * Answers GET requests on a background thread from a table of paths, so that web tests go over a
 * real socket. The server's handlers and the test share the answers, the hit counts and the held
 * paths, guarded by one mutex, and a condition variable wakes handlers when a path is released.
 * Construction swaps a new client into the current environment and destruction puts the previous
 * one back, so that environment has to be in place before the server is built and until it is
 * gone.
 */
#pragma once

#include "platform/foundation/Environment.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace kittest {

// An HTTP server on loopback serving fixed answers by path (a status, a type, a body, a redirect
// target), counting the requests of each path; a held path answers only once released. While it
// lives, the current environment has an HTTP client.
class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::string type = "text/html; charset=utf-8";
        std::string body;
        // Sent as a Location header only when it is not empty.
        std::string location;
    };

    LoopbackServer() {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer = waitForAnswer(request.path);
            response.status = answer.status;
            if (!answer.location.empty()) response.set_header("Location", answer.location);
            response.set_content(answer.body, answer.type);
        });
        // The port is taken here rather than on the thread, so url() is right as soon as the
        // constructor returns.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        auto& environment = foundation::Environment::current();
        m_previousClient = environment.httpClient;
        environment.httpClient =
            std::make_shared<net::HttpClient>(environment.runLoop, foundation::Settings::defaults());
    }
    ~LoopbackServer() {
        foundation::Environment::current().httpClient = m_previousClient;
        // Handlers still waiting on a held path must be let go first, or the join below would wait
        // for them.
        release();
        // stop() acts only on a server that is already running; called before the thread gets
        // there it would do nothing, and join() would then never return.
        while (!m_server.is_running())
            std::this_thread::yield();
        m_server.stop();
        m_thread.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    void serve(const std::string& path, Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answers[path] = std::move(answer);
    }
    void serveHTML(const std::string& path, const std::string& html) {
        serve(path, {200, "text/html; charset=utf-8", html, {}});
    }
    void serveRedirect(const std::string& path, const std::string& target) {
        serve(path, {302, "text/plain", "", target});
    }
    int hits(const std::string& path) const {
        std::lock_guard lock(m_mutex);
        auto it = m_hits.find(path);
        return it == m_hits.end() ? 0 : it->second;
    }
    // Answers of a held path wait until it is released (or the server ends).
    void hold(const std::string& path) {
        std::lock_guard lock(m_mutex);
        m_held.insert(path);
    }
    // An empty path releases all held paths at once.
    void release(const std::string& path = {}) {
        {
            std::lock_guard lock(m_mutex);
            if (path.empty())
                m_held.clear();
            else
                m_held.erase(path);
        }
        m_released.notify_all();
    }

private:
    // Counts the request before waiting, so hits() already shows a request that is still held. The
    // wait ends after ten seconds even if nobody releases the path. An unknown path gets a 404.
    Answer waitForAnswer(const std::string& path) {
        std::unique_lock lock(m_mutex);
        ++m_hits[path];
        m_released.wait_for(lock, std::chrono::seconds(10), [&] { return !m_held.count(path); });
        auto it = m_answers.find(path);
        return it == m_answers.end() ? Answer{404, "text/plain", "not found", {}} : it->second;
    }

    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::map<std::string, Answer> m_answers;
    std::map<std::string, int> m_hits;
    std::set<std::string> m_held;
    std::shared_ptr<net::HttpClient> m_previousClient;
};

} // namespace kittest
