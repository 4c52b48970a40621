#pragma once

#include "gateway/protocol/Answer.h"

#include <initializer_list>
#include <optional>
#include <string_view>

namespace gateway {

struct ActionContext;

// The customer of these actions is always the session's. A body may still name the customer (the
// application sends "userId", "userPhone" or "phone"); a value that names anyone else is refused.
// Absent or empty values are let through, since the session decides.
std::optional<Answer> refuseOtherIdentity(ActionContext& context,
                                          std::initializer_list<std::string_view> idKeys,
                                          std::initializer_list<std::string_view> phoneKeys);

} // namespace gateway
