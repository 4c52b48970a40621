/*
 * Sends JSON parameters as a query or a form and sorts each reply into a success, failure or error
 * block. GET and POST first wrap the caller's blocks with the overlay; deliver then counts the
 * request, runs the start block and builds the callback for the client. The count and the enabled
 * flag are shared by the whole process, so each requestStarted needs its requestEnded for the
 * indicator to go out.
 */
#include "core/HttpManager.h"

#include "core/GatewayAnswer.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/JsonReader.h"
#include "platform/kits/ProgressHUD.h"
#include "platform/net/FormEncoding.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Application.h"

#include <algorithm>
#include <cctype>

namespace {

bool& indicatorEnabled() {
    static bool enabled = false;
    return enabled;
}

int& requestsRunning() {
    static int running = 0;
    return running;
}

void updateIndicator() {
    ui::Application::shared().setNetworkActivityIndicatorVisible(indicatorEnabled() && requestsRunning() > 0);
}

// Strings go in without JSON quotes, other values as their JSON text, so the number 5 becomes "5".
// Parameters that are not an object give no fields.
net::FormFields fieldsOf(const nlohmann::json& parameters) {
    net::FormFields fields;
    if (!parameters.is_object()) return fields;
    for (const auto& [key, value] : parameters.items())
        fields.emplace_back(key, value.is_string() ? value.get<std::string>() : value.dump());
    return fields;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // tolower is undefined for most negative values, which a plain char can hold, hence the
        // casts.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Covers the view with a progress overlay from the start of the request until its outcome.
HttpManager::Blocks withOverlay(HttpManager::Blocks blocks, const std::shared_ptr<ui::View>& view) {
    if (!view) return blocks;
    // The wrapped block exists even when the caller gave none, so the overlay goes away on each
    // outcome. It is hidden first, so the caller's block may show another.
    auto wrap = [view](auto block) {
        return [view, block](const auto& value) {
            kits::ProgressHUD::hideHUDForView(view, true);
            if (block) block(value);
        };
    };
    blocks.start = [view, start = blocks.start] {
        kits::ProgressHUD::showHUDAddedTo(view, true);
        if (start) start();
    };
    blocks.success = wrap(blocks.success);
    blocks.failure = wrap(blocks.failure);
    blocks.error = wrap(blocks.error);
    return blocks;
}

// Acts at once, not when the reply comes: the count rises and the start block runs while the
// argument for the client's call is being built, before the request is sent.
net::HttpClient::Callback deliver(HttpManager::Blocks blocks) {
    HttpManager::requestStarted();
    if (blocks.start) blocks.start();
    return [blocks = std::move(blocks)](const net::HttpResult& result) {
        HttpManager::requestEnded();
        if (!result.succeeded()) {
            if (blocks.error)
                blocks.error(result.transportFailed() ? result.error
                                                      : "HTTP " + std::to_string(result.status));
            return;
        }
        nlohmann::json answer = foundation::JsonReader::parse(result.body);
        if (answer.is_discarded()) {
            if (blocks.error) blocks.error("answer is not JSON");
        } else if (HttpManager::isSuccess(answer)) {
            if (blocks.success) blocks.success(answer);
        } else if (blocks.failure) {
            blocks.failure(answer);
        }
    };
}

} // namespace

HttpManager& HttpManager::shared() {
    static HttpManager manager;
    return manager;
}

void HttpManager::showNetworkActivityIndicatior() {
    indicatorEnabled() = true;
    updateIndicator();
}

void HttpManager::requestStarted() {
    ++requestsRunning();
    updateIndicator();
}

void HttpManager::requestEnded() {
    requestsRunning() = std::max(0, requestsRunning() - 1);
    updateIndicator();
}

void HttpManager::GET(const std::string& url, const nlohmann::json& parameters, Blocks blocks,
                      const std::shared_ptr<ui::View>& hudView) {
    auto client = foundation::Environment::current().httpClient;
    if (!client) {
        // Reported before anything is counted or covered, so there is nothing to undo.
        if (blocks.error) blocks.error("no HTTP client");
        return;
    }
    std::string query = net::formEncode(fieldsOf(parameters));
    // An address that already has a query is extended with "&"; without parameters it stays as it
    // is.
    std::string address =
        query.empty() ? url : url + (url.find('?') == std::string::npos ? "?" : "&") + query;
    client->get(address, deliver(withOverlay(std::move(blocks), hudView)));
}

void HttpManager::POST(const std::string& url, const nlohmann::json& parameters, Blocks blocks,
                       const std::shared_ptr<ui::View>& hudView) {
    auto client = foundation::Environment::current().httpClient;
    if (!client) {
        if (blocks.error) blocks.error("no HTTP client");
        return;
    }
    client->post(url, fieldsOf(parameters), deliver(withOverlay(std::move(blocks), hudView)));
}

bool HttpManager::isSuccess(const nlohmann::json& answer) {
    // An answer that is not an object, such as an array, has no status to read and counts as
    // success, as does an object without the key.
    if (!answer.is_object()) return true;
    for (const auto& [key, value] : answer.items())
        if (equalsIgnoringCase(key, "Statuscode") && GatewayAnswer::readCode(value) != 0) return false;
    return true;
}
