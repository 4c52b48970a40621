/*
 * Shows short text notices over the key window and reports whether the app is registered for
 * remote notifications. Both notice methods get a fresh overlay from the same helper, fill in its
 * texts, then let it run for `delay`; without a key window they return silently.
 */
#include "core/UntitlyFile.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

namespace {

// A new text overlay covering the key window, or nothing when there is no window yet.
std::shared_ptr<kits::ProgressHUD> newNotice() {
    auto window = ui::Application::shared().keyWindow();
    if (!window) return nullptr;
    auto hud = ui::make<kits::ProgressHUD>(window->bounds());
    window->addSubview(hud);
    hud->mode = kits::ProgressHUD::Mode::Text;
    return hud;
}

} // namespace

void UntitlyFile::showTosta(const std::string& text, double delay) {
    auto hud = newNotice();
    if (!hud) return;
    hud->detailsLabelText = text;
    // The message sits in the details label but takes the title label's font.
    hud->detailsLabelFont = hud->labelFont;
    if (ui::DeviceProfile::current().hasPixelSize(640, 960)) hud->yOffset = -46.0;
    hud->showWhileWaiting(delay, true);
}

void UntitlyFile::showTitle(const std::string& title, const std::string& detail, double delay) {
    auto hud = newNotice();
    if (!hud) return;
    hud->labelText = title;
    hud->detailsLabelText = detail;
    hud->showWhileWaiting(delay, true);
}

bool UntitlyFile::isRegisteredForRemoteNotifications() {
    const ui::Application& application = ui::Application::shared();
    // The registration query is used from system version 8.0 on; below that, a non-zero type mask
    // means registered.
    if (ui::DeviceProfile::current().systemVersionNumber() >= 8.0)
        return application.isRegisteredForRemoteNotifications();
    return application.enabledRemoteNotificationTypes() != 0;
}
