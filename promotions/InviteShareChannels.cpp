/*
 * Turns a button index into a channel and adapts one common parameter set to what that channel
 * takes. The adjustments build on one another: the common set comes first, then the caller's
 * pictures, then the channel's own changes, and PacketShare sends the result.
 */
#include "promotions/InviteShareChannels.h"

#include "promotions/PacketShare.h"

kits::ShareChannel InviteShareChannels::channelAt(int index) {
    switch (index) {
    case 0:
        return kits::ShareChannel::WeChatSession;
    case 1:
        return kits::ShareChannel::WeChatTimeline;
    case 2:
        return kits::ShareChannel::SMS;
    default:
        return kits::ShareChannel::SinaWeibo;
    }
}

void InviteShareChannels::share(int index, const std::string& text, const std::vector<std::string>& images,
                                const std::string& url, const std::string& title) {
    const kits::ShareChannel channel = channelAt(index);
    kits::ShareParameters parameters = PacketShare::parameters(text, url, title);
    // Replaces the icon that the common set put there, so an empty list from the caller means no
    // picture.
    parameters.images = images;
    if (channel == kits::ShareChannel::SMS || channel == kits::ShareChannel::SinaWeibo)
        parameters.text = url + " " + text;
    if (channel == kits::ShareChannel::SMS) parameters.images.clear();
    if (channel == kits::ShareChannel::SinaWeibo) {
        // The Weibo builder: one image and a place of (0, 0), no object id.
        parameters.extra = {{"latitude", 0}, {"longitude", 0}};
        // Shrinks but never grows the list: three pictures become the first one, and none stays
        // none.
        if (parameters.images.size() > 1) parameters.images.resize(1);
    }
    PacketShare::share(channel, parameters);
}
