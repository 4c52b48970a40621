#pragma once

#include <map>
#include <string>

namespace gateway {

// A request as the simulator's logic sees it, free of the HTTP library's types.
struct HttpRequest {
    std::string method;                             // "GET", "POST", "DELETE"
    std::string path;                               // without the query
    std::string remoteAddr;                         // the peer's address
    std::string host;                               // the "Host" header: the address the client used
    std::multimap<std::string, std::string> params; // query and form fields
    std::string body;

    std::string param(const std::string& key) const {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    }
    bool hasParam(const std::string& key) const { return params.count(key) > 0; }
};

// What the server sends back, and how.
struct HttpReply {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::string location; // the "Location" header of a redirect
    int delayMs = 0;      // wait this long before answering
    bool drop = false;    // close the connection in the middle of the answer

    static HttpReply json(int status, const std::string& text) {
        HttpReply reply;
        reply.status = status;
        reply.contentType = "application/json; charset=utf-8";
        reply.body = text;
        return reply;
    }
    static HttpReply html(const std::string& text) {
        HttpReply reply;
        reply.contentType = "text/html; charset=utf-8";
        reply.body = text;
        return reply;
    }
    static HttpReply png(const std::string& bytes) {
        HttpReply reply;
        reply.contentType = "image/png";
        reply.body = bytes;
        return reply;
    }
    static HttpReply redirect(const std::string& url) {
        HttpReply reply;
        reply.status = 302;
        reply.location = url;
        return reply;
    }
    static HttpReply notFound() {
        HttpReply reply;
        reply.status = 404;
        reply.body = "not found";
        return reply;
    }
};

} // namespace gateway
