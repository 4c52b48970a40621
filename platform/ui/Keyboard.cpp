/*
 * Models the keyboard as a rectangle computed on demand from the device profile, the accessory's
 * height and the visible flag. Showing and hiding update that state, attach or detach the
 * accessory in the window, then post the begin and end frames. The did notification follows the
 * will one directly, without waiting for the animation duration.
 */
#include "platform/ui/Keyboard.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"

#include <nlohmann/json.hpp>

namespace ui {

namespace {

nlohmann::json rectJSON(const Rect& r) {
    return {{"x", r.x()}, {"y", r.y()}, {"width", r.width()}, {"height", r.height()}};
}

} // namespace

Rect Keyboard::frameWithHeight(double height, bool onScreen) const {
    Rect window = m_window.bounds();
    // In a window 568 high, a height of 216 gives y = 352 on screen and y = 568 when hidden, just
    // below the edge.
    return {0, onScreen ? window.height() - height : window.height(), window.width(), height};
}

Rect Keyboard::frame() const {
    double height =
        DeviceProfile::current().keyboardHeight + (m_accessory ? m_accessory->frame().height() : 0);
    return frameWithHeight(height, m_visible);
}

void Keyboard::post(const char* name, const Rect& begin, const Rect& end) {
    auto center = foundation::Environment::current().notificationCenter;
    if (!center) return;
    center->post(name, nullptr,
                 {{"beginFrame", rectJSON(begin)},
                  {"endFrame", rectJSON(end)},
                  {"animationDuration", kAnimationDuration}});
}

void Keyboard::show(KeyboardType type, const std::shared_ptr<View>& accessory) {
    Rect before = frame();
    // An old accessory is detached only if it still sits in this window; another parent may have
    // taken it.
    if (m_accessory && m_accessory != accessory && m_accessory->superviewPointer() == &m_window)
        m_accessory->removeFromSuperview();
    m_type = type;
    m_accessory = accessory;
    bool wasVisible = m_visible;
    m_visible = true;
    Rect after = frame();
    if (m_accessory) {
        double width = m_window.bounds().width();
        m_accessory->setFrame({0, after.y(), width, m_accessory->frame().height()});
        m_window.addSubview(m_accessory);
    }
    // On first showing, the begin frame takes the new height, so the keyboard slides in without
    // changing size.
    if (!wasVisible) before = frameWithHeight(after.height(), false);
    post(WillShowNotification, before, after);
    post(DidShowNotification, before, after);
}

void Keyboard::hide() {
    if (!m_visible) return;
    Rect before = frame();
    m_visible = false;
    // Measured before the accessory is released, so the end frame keeps its height.
    Rect after = frame();
    if (m_accessory && m_accessory->superviewPointer() == &m_window) m_accessory->removeFromSuperview();
    m_accessory.reset();
    post(WillHideNotification, before, after);
    post(DidHideNotification, before, after);
}

Rect Keyboard::frameFromUserInfo(const nlohmann::json& userInfo, const std::string& key) {
    if (!userInfo.is_object() || !userInfo.contains(key)) return {};
    const auto& r = userInfo.at(key);
    // Missing numbers become 0, but the entry must be an object, since value() throws on other
    // types.
    return {r.value("x", 0.0), r.value("y", 0.0), r.value("width", 0.0), r.value("height", 0.0)};
}

} // namespace ui
