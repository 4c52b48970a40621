#pragma once

#include "platform/kits/ShareKit.h"

#include <string>
#include <vector>

// The four channels of an invitation and what each gets: the WeChat channels the text and the icon,
// SMS and Sina Weibo the address, a blank and the text (SMS without a picture).
class InviteShareChannels {
public:
    // Share button index 0..3 (WeChat friend, WeChat Moments, SMS, Sina Weibo): any other index is Weibo.
    static kits::ShareChannel channelAt(int index);
    static void share(int index, const std::string& text, const std::vector<std::string>& images,
                      const std::string& url, const std::string& title);
};
