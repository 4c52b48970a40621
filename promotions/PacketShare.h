#pragma once

#include "platform/kits/ShareKit.h"

#include <string>

// Shares of the red-packet and invitation screens through the sharing kit: one channel, the content
// type automatic, and the outcome told in an alert ("分享成功" with "确定"; "分享失败" with the kit's
// error and "OK"; nothing for the other states).
class PacketShare {
public:
    // The common parameter set: text, the one image "icon.png", the address and the title.
    static kits::ShareParameters parameters(const std::string& text, const std::string& url,
                                            const std::string& title);
    static void share(kits::ShareChannel channel, const kits::ShareParameters& parameters);
    // The common set shared to a WeChat friend.
    static void toWeChatFriend(const std::string& text, const std::string& url, const std::string& title);
    // The path of the share picture "icon.png".
    static std::string iconImage();
};
