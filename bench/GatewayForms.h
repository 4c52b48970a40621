#pragma once

#include "platform/foundation/Settings.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The application's requests as the benchmarks send them, and their answers read back.

// The form of a signed request with `body`, in the session `session` ("userid", "token", "phone"; all
// "" for none).
std::string signedForm(const foundation::Settings& settings, const nlohmann::json& session,
                       const nlohmann::json& body);
// The form of a request without a session whose body holds `key` with `written` as its value, a JSON
// text taken as it is (a number no JSON value holds as written, say). It is signed for another value in
// its place: a server that reads the value refuses the signature.
std::string signedFormWriting(const foundation::Settings& settings, const std::string& key,
                              const std::string& written);
// The answer of a signed reply's text, once its signature holds and it has a header; none otherwise.
std::optional<nlohmann::json> signedAnswer(const std::string& text, const foundation::Settings& settings);
// The first line of a small file under /proc, or "" when it cannot be read.
std::string firstLine(const char* path);
