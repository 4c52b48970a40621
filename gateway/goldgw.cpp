// goldgw: the gateway simulator as a program.
//   goldgw --port N [--host H] [--db FILE] [--settings FILE] [--demo] [--tls-cert F --tls-key F]
//          [--port-file FILE] [--quiet] [--clock-at SECONDS] [--seed N] [--version]
#include "gateway/server/GatewayServer.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <pthread.h>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The simulator's version, as --version tells it.
constexpr const char* kVersion = "1.0.0";

void usage(std::ostream& out) {
    out << "usage: goldgw --port N [--host 127.0.0.1] [--db FILE] [--settings FILE] [--demo]\n"
           "              [--tls-cert FILE --tls-key FILE] [--port-file FILE] [--quiet]\n"
           "              [--clock-at SECONDS] [--seed N] [--version]\n"
           "  --port N         the port to listen on; 0 picks a free one, printed and written to "
           "--port-file\n"
           "  --host ADDRESS   the address to listen on (default 127.0.0.1)\n"
           "  --db FILE        the SQLite store (default :memory:); a file keeps the data across restarts\n"
           "  --settings FILE  the application's settings file: its signing constant and answer separator\n"
           "  --demo           load the demo customers and data (gateway/README.md)\n"
           "  --tls-cert FILE --tls-key FILE  serve HTTPS with this PEM certificate and key\n"
           "  --port-file FILE write the chosen port to FILE\n"
           "  --quiet          no line per request on standard error\n"
           "  --clock-at SECONDS  stop the simulated clock at this time (seconds since 1970); it moves\n"
           "                   only when advanced through the control API\n"
           "  --seed N         draw the random parts of order, coupon and sale ids from a fixed sequence\n"
           "                   of N: the same requests get the same ids (tokens and SMS codes stay random)\n"
           "  --version        print the version\n";
}

// A whole number from 0 up, as a value of `option`; said on the error stream when it is not one.
std::optional<unsigned long long> parseCount(const std::string& option, const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), &end, 10);
    if (text.empty() || text[0] < '0' || text[0] > '9' || *end != '\0' || errno == ERANGE) {
        std::cerr << "goldgw: " << option << " takes a whole number from 0 up, not " << text << "\n";
        return std::nullopt;
    }
    return value;
}

bool parsePort(const std::string& text, int& port) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 65535) return false;
    port = static_cast<int>(value);
    return true;
}

enum class Parsed { Run, Help, Version, Refused };

// The options, or why not (said on the error stream).
Parsed parseArguments(int argc, char** argv, gateway::GatewayOptions& options, std::string& portFile) {
    options.accessLog = true;
    std::string port, settingsFile, clockAt, seed;
    bool version = false;
    const std::map<std::string, std::string*> valued = {
        {"--port", &port},
        {"--host", &options.host},
        {"--db", &options.dbPath},
        {"--settings", &settingsFile},
        {"--tls-cert", &options.tlsCertFile},
        {"--tls-key", &options.tlsKeyFile},
        {"--port-file", &portFile},
        {"--clock-at", &clockAt},
        {"--seed", &seed},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") return Parsed::Help;
        if (argument == "--version") {
            version = true;
        } else if (argument == "--demo") {
            options.demo = true;
        } else if (argument == "--quiet") {
            options.accessLog = false;
        } else if (auto it = valued.find(argument); it != valued.end()) {
            if (i + 1 >= argc) {
                std::cerr << "goldgw: " << argument << " needs a value\n";
                return Parsed::Refused;
            }
            *it->second = argv[++i];
        } else {
            std::cerr << "goldgw: unknown option " << argument << "\n";
            return Parsed::Refused;
        }
    }
    if (version) return Parsed::Version;
    if (port.empty()) {
        std::cerr << "goldgw: --port is needed\n";
        return Parsed::Refused;
    }
    if (!parsePort(port, options.port)) {
        std::cerr << "goldgw: the port must be a number from 0 to 65535, not " << port << "\n";
        return Parsed::Refused;
    }
    if (!clockAt.empty()) {
        const std::optional<unsigned long long> seconds = parseCount("--clock-at", clockAt);
        if (!seconds) return Parsed::Refused;
        options.clockAt = static_cast<double>(*seconds);
    }
    if (!seed.empty()) {
        options.idSeed = parseCount("--seed", seed);
        if (!options.idSeed) return Parsed::Refused;
    }
    if (options.tlsCertFile.empty() != options.tlsKeyFile.empty()) {
        std::cerr << "goldgw: --tls-cert and --tls-key go together\n";
        return Parsed::Refused;
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(options.dbPath, ignored)) {
        std::cerr << "goldgw: --db names a folder, " << options.dbPath
                  << "; it takes the store's file (made when missing), e.g. --db "
                  << (std::filesystem::path(options.dbPath) / "gateway.db").string() << "\n";
        return Parsed::Refused;
    }
    if (!settingsFile.empty()) {
        std::string error;
        std::optional<foundation::Settings> settings =
            foundation::Settings::loadOverrides(settingsFile, &error);
        if (!settings) {
            std::cerr << "goldgw: " << error << "\n";
            return Parsed::Refused;
        }
        options.settings = *settings;
    }
    return Parsed::Run;
}

// Lets the server hold as many connections as it accepts: the usual soft limit of 1 024 descriptors
// would stop it accepting first.
void allowDescriptors(const gateway::GatewayOptions& options) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    const rlim_t wanted = static_cast<rlim_t>(options.maxConnections) + 256;
    if (limit.rlim_cur >= wanted) return;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// Every message of goldgw begins with its name; those of the store and the settings name their
// subject after it ("goldgw: store: ...").
std::string programMessage(const std::string& message) {
    constexpr std::string_view kProgram = "goldgw: ";
    return message.starts_with(kProgram) ? message : std::string(kProgram) + message;
}

// Writes the port into `path` whole or not at all: a file beside it, renamed over it, so that a caller
// waiting for the file never reads half of it. Gives why not when it cannot.
std::optional<std::string> writePortFile(const std::string& path, int port) {
    std::string part = path + ".XXXXXX";
    const int descriptor = ::mkstemp(part.data());
    if (descriptor < 0) return std::string(std::strerror(errno));
    ::fchmod(descriptor, 0644); // as a file written in the usual way, not mkstemp's 0600
    const std::string text = std::to_string(port) + "\n";
    const bool written = ::write(descriptor, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const int writeError = errno;
    ::close(descriptor);
    if (!written || std::rename(part.c_str(), path.c_str()) != 0) {
        const int error = written ? errno : writeError;
        std::remove(part.c_str());
        return std::string(std::strerror(error));
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    gateway::GatewayOptions options;
    std::string portFile;
    const Parsed parsed = parseArguments(argc, argv, options, portFile);
    if (parsed == Parsed::Help) {
        usage(std::cout);
        return 0;
    }
    if (parsed == Parsed::Version) {
        std::cout << "goldgw " << kVersion << "\n";
        return 0;
    }
    if (parsed == Parsed::Refused) {
        usage(std::cerr);
        return 2;
    }
    // The server's threads inherit a blocked SIGINT and SIGTERM; this thread waits for them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    allowDescriptors(options);
    std::string error;
    std::unique_ptr<gateway::GatewayServer> server = gateway::GatewayServer::start(options, &error);
    if (!server) {
        std::cerr << programMessage(error) << "\n";
        return 1;
    }
    // The port file is whole before anyone is told that the server listens; a caller waiting for it is
    // told at once when it cannot be written.
    if (!portFile.empty()) {
        if (std::optional<std::string> failure = writePortFile(portFile, server->port())) {
            std::cerr << "goldgw: cannot write the port file " << portFile << " (" << *failure << ")\n";
            server->stop();
            return 1;
        }
    }
    std::cout << "goldgw: listening on " << server->baseURL() << " (gateway " << server->gatewayBaseURL()
              << ")" << (options.demo ? ", demo data" : "") << std::endl;

    int signal = 0;
    sigwait(&stopSignals, &signal);
    foundation::Log::write("goldgw: stopping");
    server->stop();
    return 0;
}
