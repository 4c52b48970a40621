#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace gatewaytest {

// A raw loopback connection to the simulator, for bytes no HTTP client would send; closed when it goes.
class RawConnection {
public:
    explicit RawConnection(int port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool connected() const { return m_fd >= 0; }
    bool send(const std::string& bytes);
    // What arrives within `wait`, until `enough` says it is enough or the server closes.
    std::string receive(std::chrono::milliseconds wait,
                        const std::function<bool(const std::string&)>& enough = nullptr);
    // Whether the server closed the connection (seen by receive()).
    bool closed() const { return m_closed; }

private:
    int m_fd = -1;
    bool m_closed = false;
};

// How many answers `text` holds: status lines other than "100 Continue".
size_t answersIn(const std::string& text);
// Whether `text` begins with a whole answer: its head and the body its Content-Length gives.
bool holdsWholeAnswer(const std::string& text);
// The status of the answer `text` begins with (0 when it begins with none), and its body.
int statusOf(const std::string& text);
std::string bodyOf(const std::string& text);

} // namespace gatewaytest
