#pragma once

#include "gateway/server/HttpExchange.h"

#include <optional>

namespace gateway {

struct SimulatorState;

// The information server's pages, served by the simulator: the news and price page
// ("/goldval/api/mobileGoldPrice") with its article links, one "cjjhd" link and one game link; the
// article pages ("/news/<id>.html"); the guessing-game page ("/goldGame/intoGameByPhone?phone=<n>&type=1")
// and the game entry of shared links ("/goldGame/intoGame"); the promotional images ("/img/banner<n>.png").
// Nothing when the path is none of these.
std::optional<HttpReply> answerInfoPage(SimulatorState& state, const HttpRequest& request);

} // namespace gateway
