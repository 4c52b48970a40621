#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fixtures {

// An X server, as far as a client's connection setup goes, on a loopback TCP port: it takes every
// connection and answers the setup as it is told, or never (a stopped server, an X forwarding whose
// tunnel died). Serves on a thread of its own until it goes.
class FakeXServer {
public:
    enum class Behaviour {
        // Answers Success (the header only: enough for whoever reads its first byte).
        Accepting,
        // Takes the connection, reads nothing and never answers.
        Silent,
        // Answers Failed with `reason`, as an X server that refuses the client's authorisation.
        Refusing,
        // Answers Authenticate with `reason`.
        AskingToAuthenticate,
        // Closes the connection at once.
        Closing,
    };
    static constexpr const char* kAuthorisationRequired =
        "Authorization required, but no authorization protocol specified\n";

    explicit FakeXServer(Behaviour behaviour, std::string reason = kAuthorisationRequired);
    ~FakeXServer();
    FakeXServer(const FakeXServer&) = delete;
    FakeXServer& operator=(const FakeXServer&) = delete;

    // The display number N whose TCP port (6000 + N) it listens on; -1 when it could not listen.
    int displayNumber() const { return m_number; }
    // "127.0.0.1:N".
    std::string display() const;
    // The connections taken so far.
    int connectionsTaken() const { return m_connections.load(); }
    // The name and data of the credentials of the last setup read ("" without credentials).
    std::string lastCredentialsName() const;
    std::string lastCredentialsData() const;

private:
    void serve();
    void answer(int client);

    Behaviour m_behaviour;
    std::string m_reason;
    int m_listener = -1;
    int m_stop = -1;
    int m_number = -1;
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::string m_credentialsName;
    std::string m_credentialsData;
    std::vector<int> m_held;
    std::thread m_thread;
};

} // namespace fixtures
