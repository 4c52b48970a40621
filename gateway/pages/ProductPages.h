#pragma once

#include "gateway/server/HttpExchange.h"

#include <optional>

namespace gateway {

struct SimulatorState;

// The physical-gold product pages: the description page of a product ("/product/<id>.html") and its
// picture ("/img/product<id>.png"). Nothing when the path is neither; 404 for an unknown product.
std::optional<HttpReply> answerProductPage(SimulatorState& state, const HttpRequest& request);

} // namespace gateway
