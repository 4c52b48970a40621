/*
 * Gives the newer remote-notification callback its default: call the older one, then report NoData
 * if a handler was given.
 */
#include "platform/ui/ApplicationDelegate.h"

#include <nlohmann/json.hpp>

namespace ui {

void ApplicationDelegate::didReceiveRemoteNotification(
    Application& application, const nlohmann::json& userInfo,
    const std::function<void(BackgroundFetchResult)>& completion) {
    didReceiveRemoteNotification(application, userInfo);
    if (completion) completion(BackgroundFetchResult::NoData);
}

} // namespace ui
