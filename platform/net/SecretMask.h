#pragma once

#include "platform/net/FormEncoding.h"

#include <nlohmann/json_fwd.hpp>

namespace net {

// Hides password values before a request is kept in a log: a field whose name holds "password" (in
// any case) reads "***", in the form itself and inside form values that are JSON objects (the gateway
// envelope carries its body's fields that way).
class SecretMask {
public:
    static FormFields maskedForm(const FormFields& fields);
    // Whether a field of that name holds a secret.
    static bool isSecretName(const std::string& name);
    // Masks the secret fields of objects at any depth; true when anything was masked.
    static bool maskJson(nlohmann::json& value);

    static constexpr const char* kMask = "***";
};

} // namespace net
