/*
 * Fills the panel, then draws each key as shadow, face and label, in that order because later
 * fills cover earlier ones. The frames come from the shared layout.
 */
#include "platform/render/KeyboardPainter.h"

namespace render {

namespace {

const ui::Color kPanel = ui::Color::rgb(209, 212, 217);
const ui::Color kKey = ui::Color::whiteColor();
const ui::Color kFunctionKey = ui::Color::rgb(172, 179, 188);
const ui::Color kKeyShadow = ui::Color::rgb(136, 138, 142);
const ui::Font kLetterFont = ui::Font::systemFont(20);
const ui::Font kLabelFont = ui::Font::systemFont(15);

} // namespace

void KeyboardPainter::paint(Canvas& canvas, ui::KeyboardType type, const ui::Rect& area) {
    canvas.fillRect(area, kPanel);
    bool pad = KeyboardLayout::isNumberPad(type);
    for (const KeyboardLayout::Key& key : KeyboardLayout::keys(type, area)) {
        // Space gets the pale face of a typing key, yet below it takes the smaller label font, as
        // its label is a word.
        bool function =
            key.kind != KeyboardLayout::Key::Kind::Character && key.kind != KeyboardLayout::Key::Kind::Space;
        double radius = pad ? 0 : 5;
        // One unit lower, so that just a thin strip shows beneath the face.
        canvas.fillRect(key.frame.offsetBy(0, 1), kKeyShadow, radius);
        canvas.fillRect(key.frame, function ? kFunctionKey : kKey, radius);
        bool letter = key.kind == KeyboardLayout::Key::Kind::Character;
        canvas.drawCentredText(key.label, letter ? kLetterFont : kLabelFont, ui::Color::black(), key.frame);
    }
}

} // namespace render
