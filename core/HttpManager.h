#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace ui {
class View;
}

// A thin wrapper over the HTTP client: the network-activity indicator of the
// status bar, and GET and POST with start, success, failure and error blocks
// for JSON answers (kept ready; the screens use the signed request channel
// instead).
class HttpManager {
public:
    using StartBlock = std::function<void()>;
    using SuccessBlock = std::function<void(const nlohmann::json& answer)>;
    using FailureBlock = std::function<void(const nlohmann::json& answer)>;
    using ErrorBlock = std::function<void(const std::string& error)>;
    struct Blocks {
        StartBlock start;
        SuccessBlock success; // a JSON answer that passes `isSuccess`
        FailureBlock failure; // a JSON answer that does not
        ErrorBlock error;     // no answer, another HTTP status, or an answer that is not JSON
    };

    static HttpManager& shared();

    // Switches on the automatic indicator: shown while requests of the
    // application run.
    static void showNetworkActivityIndicatior();
    // Requests tell the indicator when they start and end.
    static void requestStarted();
    static void requestEnded();

    // GET with the parameters in the query; POST with them as form fields. When
    // `hudView` is given, a progress overlay covers it while the request runs.
    void GET(const std::string& url, const nlohmann::json& parameters, Blocks blocks,
             const std::shared_ptr<ui::View>& hudView = nullptr);
    void POST(const std::string& url, const nlohmann::json& parameters, Blocks blocks,
              const std::shared_ptr<ui::View>& hudView = nullptr);

    // False when the answer has a "Statuscode" key (any case) whose integer value
    // is not zero.
    static bool isSuccess(const nlohmann::json& answer);
};
