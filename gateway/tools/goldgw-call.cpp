// goldgw-call: sends one signed gateway request the way the application does and prints the answer.
//   goldgw-call [--base URL] [--settings FILE] [--userid U --token T --phone P] ACTION [BODY-JSON]
//   goldgw-call --version
// The answer's signature is checked with the same settings; the exit status is 0 only for a verified
// answer with code 200.
#include "platform/foundation/Settings.h"
#include "platform/security/EnvelopeSignature.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The version of the simulator's tools, as --version tells it.
constexpr const char* kVersion = "1.0.0";
constexpr const char* kDefaultBase = "http://127.0.0.1:8080/PelloranGateWay";

// What the command line asks for, filled by parse and read by main. The initial values stand for
// options that are not given, so a call without session options sends empty texts for them.
struct CallOptions {
    std::string base = kDefaultBase;
    foundation::Settings settings = foundation::Settings::defaults();
    std::string userid, token, phone;
    std::string action;
    std::string body = "{}";
};

const char* const kUsage =
    "usage: goldgw-call [--base URL] [--settings FILE] [--userid U --token T --phone P] ACTION "
    "[BODY-JSON]\n"
    "       goldgw-call --version\n"
    "  Signs one gateway request as the application does, posts it, checks the answer's signature and\n"
    "  prints the answer; exits 0 only for a verified answer with code 200.\n"
    "  --base URL       the gateway (default http://127.0.0.1:8080/PelloranGateWay)\n"
    "  --settings FILE  the settings file whose signing constant and answer separator to use\n"
    "  --userid U --token T --phone P  the session fields of the header\n"
    "  --version        print the version\n"
    "  e.g. goldgw-call customer/getCurrentGoldPrice\n"
    "       goldgw-call customer/login '{\"username\":\"13800138000\",\"password\":\"<md5>\"}'\n";

// How main goes on after parse: Call sends the request, Help and Version print and exit with 0,
// Refused prints the usage on the error stream and exits with 2.
enum class Parsed { Call, Help, Version, Refused };

// The options, or why not (said on the error stream).
Parsed parse(int argc, char** argv, CallOptions& options) {
    std::vector<std::string> positional;
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // An option that takes a value matches its branch only when another argument follows. As
        // the last argument it falls through to the '-' branch, which reports the missing value.
        const bool hasValue = i + 1 < argc;
        if (argument == "--help" || argument == "-h") return Parsed::Help;
        if (argument == "--version") {
            // Only noted here, so the rest of the line is still checked and an unknown option
            // after it is refused. Help, by contrast, returns at once.
            version = true;
        } else if (argument == "--base" && hasValue) {
            // The next argument is taken whatever it looks like, even when it begins with '-', and
            // the increment keeps the loop from reading it again as an option.
            options.base = argv[++i];
        } else if (argument == "--settings" && hasValue) {
            std::string error;
            auto settings = foundation::Settings::loadOverrides(argv[++i], &error);
            if (!settings) {
                std::cerr << "goldgw-call: " << error << "\n";
                return Parsed::Refused;
            }
            options.settings = *settings;
        } else if (argument == "--userid" && hasValue) {
            options.userid = argv[++i];
        } else if (argument == "--token" && hasValue) {
            options.token = argv[++i];
        } else if (argument == "--phone" && hasValue) {
            options.phone = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            const bool known = argument == "--base" || argument == "--settings" || argument == "--userid" ||
                               argument == "--token" || argument == "--phone";
            // Reached by unknown options and by known ones without a value; the flag picks the
            // message.
            std::cerr << "goldgw-call: "
                      << (known ? argument + " needs a value" : "unknown option " + argument) << "\n";
            return Parsed::Refused;
        } else {
            positional.push_back(argument);
        }
    }
    if (version) return Parsed::Version;
    // Checked after the version, which needs no action.
    if (positional.empty() || positional.size() > 2) {
        std::cerr << "goldgw-call: " << (positional.empty() ? "an ACTION is needed" : "too many arguments")
                  << "\n";
        return Parsed::Refused;
    }
    options.action = positional[0];
    if (positional.size() == 2) options.body = positional[1];
    return Parsed::Call;
}

// The host and the port of an origin ("http://127.0.0.1:8080", "https://[::1]").
std::pair<std::string, std::string> hostAndPort(const std::string& origin) {
    const std::size_t schemeEnd = origin.find("://");
    const std::string scheme = schemeEnd == std::string::npos ? "http" : origin.substr(0, schemeEnd);
    std::string rest = schemeEnd == std::string::npos ? origin : origin.substr(schemeEnd + 3);
    std::string port = scheme == "https" ? "443" : "80";
    const std::size_t bracket = rest.rfind(']');
    const std::size_t colon = rest.rfind(':');
    // The colons of an IPv6 address stand inside the brackets, so only a colon after the closing
    // bracket starts a port.
    if (colon != std::string::npos && (bracket == std::string::npos || colon > bracket)) {
        port = rest.substr(colon + 1);
        rest.resize(colon);
    }
    // getaddrinfo takes an IPv6 address without its brackets.
    if (rest.size() >= 2 && rest.front() == '[' && rest.back() == ']') rest = rest.substr(1, rest.size() - 2);
    return {rest, port};
}

// Why no connection to the origin can be made, in the system's words ("Connection refused", a host
// that does not resolve): the HTTP library only says that it failed. Tried once more, for at most
// five seconds.
std::string connectionFailure(const std::string& origin) {
    const auto [host, port] = hostAndPort(origin);
    addrinfo hints{};
    // Without a socket type getaddrinfo may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (const int status = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found); status != 0)
        return "the host " + host + " is not known: " + ::gai_strerror(status);
    std::string failure = "no connection could be made";
    for (const addrinfo* address = found; address; address = address->ai_next) {
        // Non-blocking, so that connect returns at once and poll below can limit the wait.
        const int socket = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK, 0);
        if (socket < 0) continue;
        int error = ::connect(socket, address->ai_addr, address->ai_addrlen) == 0 ? 0 : errno;
        // The attempt is still under way; any other error is already final.
        if (error == EINPROGRESS) {
            pollfd waiting{socket, POLLOUT, 0};
            socklen_t length = sizeof error;
            // A writable socket only means that the attempt has ended; SO_ERROR holds its outcome,
            // with 0 for success. When poll runs out of its 5000 ms or fails, the address counts
            // as timed out.
            error = ::poll(&waiting, 1, 5000) == 1 &&
                            ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0
                        ? error
                        : ETIMEDOUT;
        }
        ::close(socket);
        if (error == 0) {
            failure = "no connection could be made then, but one can be made now (was the server starting?)";
            break;
        }
        // Each failure overwrites the one before, so the last address tried gives the reason.
        failure = std::strerror(error);
    }
    ::freeaddrinfo(found);
    return failure;
}

// Why the request had no answer: the connection's failure, or the library's word for what broke later.
std::string noAnswerReason(const std::string& origin, httplib::Error error) {
    // Only a failed connection is worth a second try for its reason; the other cases are told from
    // the error alone.
    switch (error) {
    case httplib::Error::Connection:
        return connectionFailure(origin);
    case httplib::Error::Read:
        return "the connection ended before an answer came";
    case httplib::Error::Write:
        return "the request could not be sent whole";
    default:
        return httplib::to_string(error);
    }
}

} // namespace

// Parses the options, builds and signs the envelope, posts it and verifies the answer. The exit
// status is 2 when the command line or the body is unusable, and 1 when no answer came, it did not
// verify, or it carries another code than 200.
int main(int argc, char** argv) {
    CallOptions options;
    const Parsed parsed = parse(argc, argv, options);
    if (parsed == Parsed::Help) {
        std::cout << kUsage;
        return 0;
    }
    if (parsed == Parsed::Version) {
        std::cout << "goldgw-call " << kVersion << "\n";
        return 0;
    }
    if (parsed == Parsed::Refused) {
        std::cerr << kUsage;
        return 2;
    }
    // With exceptions turned off, malformed text gives a discarded value, which is no object
    // either, so the one test below refuses both bad JSON and arrays or plain values.
    const nlohmann::json body = nlohmann::json::parse(options.body, nullptr, false);
    if (!body.is_object()) {
        std::cerr << "goldgw-call: the body must be a JSON object\n";
        return 2;
    }
    nlohmann::json header{{"pda_model", "goldgw-call"}, {"sys_version", "1.0"},
                          {"app_version", "1.0.0"},     {"userid", options.userid},
                          {"token", options.token},     {"device_id", options.userid},
                          {"phone", options.phone},     {"pda_type", "ios"}};
    // Computed from the header before sign is added to it. A field set or changed after this line
    // would not have been given to the signature.
    header["sign"] = security::requestSignature(header, body, options.settings.signingConstant);
    const std::string data = nlohmann::json{{"header", header}, {"body", body}}.dump();

    const size_t pathStart = options.base.find('/', options.base.find("://") + 3);
    const std::string origin = options.base.substr(0, pathStart);
    const std::string basePath =
        pathStart == std::string::npos ? std::string() : options.base.substr(pathStart);
    httplib::Client client(origin);
    client.set_read_timeout(30);
    const std::string path = basePath + "/" + options.action;
    // Params are posted as a URL-encoded form, with the whole envelope as the text of its one
    // field.
    auto result = client.Post(path, httplib::Params{{"data", data}});
    if (!result) {
        std::cerr << "goldgw-call: no answer from " << origin << path << " ("
                  << noAnswerReason(origin, result.error())
                  << "); check that goldgw is running (goldgw --demo --port 8080 starts it), that it "
                     "listens at that address and port, and that --base names it (default "
                  << kDefaultBase << ")\n";
        return 1;
    }
    // Verified before anything is parsed or printed, so the content of an answer that fails the
    // check is not shown.
    std::optional<std::string> json = security::verifyAnswer(result->body, options.settings.signingConstant,
                                                             options.settings.answerSeparator);
    if (!json) {
        std::cerr << "goldgw-call: HTTP " << result->status << ", the answer does not verify\n";
        return 1;
    }
    const nlohmann::json answer = nlohmann::json::parse(*json);
    // Printed whatever its code, so a verified refusal can be read although the exit status is 1.
    std::cout << answer.dump(2) << std::endl;
    // Both the HTTP status and the gateway's own code must be 200. The code is compared as a
    // number, so the text "200" would not match.
    return result->status == 200 && answer["header"]["respCode"] == 200 ? 0 : 1;
}
