/*
 * Builds the parameter set that shares start from and sends it through the kit. Callers may change
 * the set between parameters and share, as the invitation channels do, while toWeChatFriend does
 * both steps at once. The outcome comes back in a callback that shows an alert.
 */
#include "promotions/PacketShare.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Image.h"

namespace {

void packetShareShowAlert(const std::string& title, std::optional<std::string> message,
                          const std::string& button) {
    ui::make<ui::AlertView>(title, std::move(message), nullptr, button, std::vector<std::string>{})->show();
}

} // namespace

std::string PacketShare::iconImage() {
    auto icon = ui::Image::named("icon");
    // Falls back to the bare file name when the image is not found or has no path, so the result
    // is never empty.
    return icon && !icon->path().empty() ? icon->path() : "icon.png";
}

kits::ShareParameters PacketShare::parameters(const std::string& text, const std::string& url,
                                              const std::string& title) {
    kits::ShareParameters parameters;
    parameters.text = text;
    parameters.images = {iconImage()};
    parameters.url = url;
    parameters.title = title;
    parameters.contentType = kits::ShareContentType::Automatic;
    return parameters;
}

void PacketShare::share(kits::ShareChannel channel, const kits::ShareParameters& parameters) {
    // The callback captures nothing, so it does not depend on the screen that started the share.
    kits::ShareKit::shared().share(channel, parameters, [](kits::ShareState state, const std::string& error) {
        if (state == kits::ShareState::Success) packetShareShowAlert("分享成功", std::nullopt, "确定");
        if (state == kits::ShareState::Fail) packetShareShowAlert("分享失败", error, "OK");
    });
}

void PacketShare::toWeChatFriend(const std::string& text, const std::string& url, const std::string& title) {
    share(kits::ShareChannel::WeChatSession, parameters(text, url, title));
}
