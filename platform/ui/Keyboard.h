#pragma once

#include "platform/ui/Rect.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace ui {

class View;
class Window;

enum class KeyboardType {
    Default,
    ASCIICapable,
    NumbersAndPunctuation,
    URL,
    NumberPad,
    PhonePad,
    NamePhonePad,
    EmailAddress,
    DecimalPad
};
enum class ReturnKeyType { Default, Go, Next, Search, Send, Done };

// The on-screen keyboard of a window, which headlessly is a rectangle along the bottom of the screen
// of the device profile's keyboard height (plus the input accessory view, which the window shows just
// above it). It posts the will-show and will-hide notifications with the begin and end frames in
// their details ("beginFrame", "endFrame": {x, y, width, height}; "animationDuration").
class Keyboard {
public:
    static constexpr const char* WillShowNotification = "KeyboardWillShowNotification";
    static constexpr const char* DidShowNotification = "KeyboardDidShowNotification";
    static constexpr const char* WillHideNotification = "KeyboardWillHideNotification";
    static constexpr const char* DidHideNotification = "KeyboardDidHideNotification";
    static constexpr double kAnimationDuration = 0.25;

    explicit Keyboard(Window& window) : m_window(window) {}

    bool isVisible() const { return m_visible; }
    // The keyboard's frame in window coordinates (with the accessory view), when visible.
    Rect frame() const;
    KeyboardType type() const { return m_type; }
    // The language of the current input mode ("zh-Hans" for Chinese pinyin, "en-US" ...).
    const std::string& inputModeLanguage() const { return m_language; }
    void setInputModeLanguage(std::string language) { m_language = std::move(language); }

    // Shows the keyboard for an input (again, when focus moves between inputs).
    void show(KeyboardType type, const std::shared_ptr<View>& accessory);
    void hide();

    // A frame from a notification's details.
    static Rect frameFromUserInfo(const nlohmann::json& userInfo, const std::string& key);

private:
    Rect frameWithHeight(double height, bool onScreen) const;
    void post(const char* name, const Rect& begin, const Rect& end);

    Window& m_window;
    bool m_visible = false;
    KeyboardType m_type = KeyboardType::Default;
    std::shared_ptr<View> m_accessory;
    std::string m_language = "zh-Hans";
};

} // namespace ui
