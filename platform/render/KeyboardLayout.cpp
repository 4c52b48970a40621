/*
 * Computes the key rectangles for a keyboard area and finds the key under a point by computing
 * them again. Nothing is stored between calls, so drawing and hit testing agree as long as both
 * pass the same type and area. Number pads are a grid of three columns by four rows; other types
 * get five rows measured in tenths of the width.
 */
#include "platform/render/KeyboardLayout.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace render {

namespace {

using Key = KeyboardLayout::Key;

// Space between neighbouring letter keys; each frame gives up half of it on every side.
constexpr double kGap = 6;

Key character(const std::string& text, const ui::Rect& frame) {
    return {frame, Key::Kind::Character, text, text};
}

std::vector<Key> numberPad(ui::KeyboardType type, const ui::Rect& area) {
    std::vector<Key> keys;
    double width = area.width() / 3, height = area.height() / 4;
    auto cell = [&](int row, int col) {
        return ui::Rect{area.x() + col * width, area.y() + row * height, width, height}.insetBy(
            {0.5, 0.5, 0.5, 0.5});
    };
    // Digit 6 gives 5 / 3 = 1 and 5 % 3 = 2: second row, last column.
    for (int digit = 1; digit <= 9; ++digit)
        keys.push_back(character(std::to_string(digit), cell((digit - 1) / 3, (digit - 1) % 3)));
    // With neither of these two types the bottom left cell stays empty.
    if (type == ui::KeyboardType::DecimalPad) keys.push_back(character(".", cell(3, 0)));
    if (type == ui::KeyboardType::PhonePad) keys.push_back(character("+", cell(3, 0)));
    keys.push_back(character("0", cell(3, 1)));
    keys.push_back({cell(3, 2), Key::Kind::Backspace, "⌫", ""});
    return keys;
}

// Centres the row: nine keys 32 wide take 288 of a 320 wide row, so the first starts 16 in. Each
// byte becomes a key, so the letters must be ASCII.
void addRow(std::vector<Key>& keys, const std::string& letters, const ui::Rect& row, double keyWidth) {
    double width = static_cast<double>(letters.size()) * keyWidth;
    double x = row.x() + (row.width() - width) / 2;
    for (char c : letters) {
        keys.push_back(character(std::string(1, c),
                                 {x + kGap / 2, row.y() + kGap / 2, keyWidth - kGap, row.height() - kGap}));
        x += keyWidth;
    }
}

std::vector<Key> letterKeyboard(const ui::Rect& area) {
    std::vector<Key> keys;
    double rowHeight = area.height() / 5;
    double keyWidth = area.width() / 10;
    auto row = [&](int i) { return ui::Rect{area.x(), area.y() + i * rowHeight, area.width(), rowHeight}; };
    addRow(keys, "1234567890", row(0), keyWidth);
    addRow(keys, "qwertyuiop", row(1), keyWidth);
    addRow(keys, "asdfghjkl", row(2), keyWidth);
    addRow(keys, "zxcvbnm", row(3), keyWidth);
    ui::Rect last = row(3);
    // The seven centred letters end 8.5 key widths in, which leaves exactly 1.5 for backspace.
    double side = keyWidth * 1.5;
    keys.push_back({{last.maxX() - side + kGap / 2, last.y() + kGap / 2, side - kGap, last.height() - kGap},
                    Key::Kind::Backspace,
                    "⌫",
                    ""});
    ui::Rect bottom = row(4);
    double small = keyWidth * 1.25;
    keys.push_back(
        character("@", {bottom.x() + kGap / 2, bottom.y() + kGap / 2, small - kGap, bottom.height() - kGap}));
    keys.push_back(character(
        ".", {bottom.x() + small + kGap / 2, bottom.y() + kGap / 2, small - kGap, bottom.height() - kGap}));
    double returnWidth = keyWidth * 2.5;
    // The two small keys take 2.5 key widths and return another 2.5, so space gets the 5 between
    // them.
    double spaceX = bottom.x() + 2 * small;
    keys.push_back({{spaceX + kGap / 2, bottom.y() + kGap / 2, bottom.maxX() - returnWidth - spaceX - kGap,
                     bottom.height() - kGap},
                    Key::Kind::Space,
                    "空格",
                    " "});
    keys.push_back({{bottom.maxX() - returnWidth + kGap / 2, bottom.y() + kGap / 2, returnWidth - kGap,
                     bottom.height() - kGap},
                    Key::Kind::Return,
                    "换行",
                    ""});
    return keys;
}

} // namespace

bool KeyboardLayout::isNumberPad(ui::KeyboardType type) {
    return type == ui::KeyboardType::NumberPad || type == ui::KeyboardType::DecimalPad ||
           type == ui::KeyboardType::PhonePad;
}

std::vector<Key> KeyboardLayout::keys(ui::KeyboardType type, const ui::Rect& area) {
    return isNumberPad(type) ? numberPad(type, area) : letterKeyboard(area);
}

// Frames are widened by half the gap, so a point between two letter keys still finds one. Where
// widened frames overlap, the key earlier in the list wins; a point beside a short row finds none.
std::optional<Key> KeyboardLayout::keyAt(ui::KeyboardType type, const ui::Rect& area, ui::Point point) {
    for (const Key& key : keys(type, area))
        if (key.frame.insetBy({-kGap / 2, -kGap / 2, -kGap / 2, -kGap / 2}).contains(point)) return key;
    return std::nullopt;
}

std::optional<ui::Rect> KeyboardLayout::area(const ui::Window& window) {
    const ui::Keyboard& keyboard = window.keyboard();
    if (!keyboard.isVisible()) return std::nullopt;
    ui::Rect frame = keyboard.frame();
    // Keeps the bottom part of the frame: one 260 high with a keyboard height of 216 gives an area
    // starting 44 down.
    double height = std::min(frame.height(), ui::DeviceProfile::current().keyboardHeight);
    return ui::Rect{frame.x(), frame.maxY() - height, frame.width(), height};
}

} // namespace render
