/*
 * Builds request headers from the device fields both kinds share, then adds the session values as
 * UserInfo holds them at the time of the call.
 */
#include "core/RequestHeader.h"

#include "core/AppBundle.h"
#include "core/UserInfo.h"

#include "platform/ui/DeviceProfile.h"

namespace {

nlohmann::json deviceFields() {
    const ui::DeviceProfile& device = ui::DeviceProfile::current();
    // A list of pairs that each start with a string becomes a JSON object rather than an array,
    // which is what lets the callers add further fields by name.
    return {{"pda_model", device.model},
            {"sys_version", device.systemVersion},
            {"app_version", AppBundle::kShortVersionString},
            {"pda_type", AppBundle::kPlatformType}};
}

} // namespace

nlohmann::json RequestHeader::build(const UserInfo& info) {
    nlohmann::json header = deviceFields();
    header["userid"] = info.m_userid;
    header["token"] = info.m_token;
    header["device_id"] = info.m_deviceToken;
    header["phone"] = info.m_phone;
    return header;
}

nlohmann::json RequestHeader::buildForPricePoll(const UserInfo& info) {
    nlohmann::json header = deviceFields();
    header["userid"] = info.m_userid;
    header["token"] = info.m_token;
    header["device_id"] = kPricePollDeviceId;
    return header;
}
