/*
 * Holds the process-wide session object in a function-local slot, filled on first use. `reset`
 * destroys it, so references from `shared` must not be kept across that call.
 */
#include "core/UserInfo.h"

#include "platform/ui/Label.h"

namespace {

std::unique_ptr<UserInfo>& sharedSlot() {
    static std::unique_ptr<UserInfo> info;
    return info;
}

} // namespace

UserInfo& UserInfo::shared() {
    auto& info = sharedSlot();
    if (!info) info = std::make_unique<UserInfo>();
    return *info;
}

void UserInfo::reset() {
    sharedSlot().reset();
}

UserInfo::UserInfo() : m_nowGoldPriceLabel(ui::make<ui::Label>()) {}
