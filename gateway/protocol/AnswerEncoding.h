#pragma once

#include <string>
#include <string_view>

namespace gateway {

struct Answer;
struct Fault;

// Serialises and signs an answer as the application expects it; a fault may spoil the signature
// ("bad", "upper") or the encoding ("notUtf8", "noSeparator", "badBase64") on purpose.
std::string encodeAnswer(const Answer& answer, std::string_view signingConstant, std::string_view separator,
                         const Fault* fault);

} // namespace gateway
