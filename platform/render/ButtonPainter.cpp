/*
 * Fills the button's bounds with its current background image, or paints nothing without one.
 */
#include "platform/render/ButtonPainter.h"

namespace render {

void ButtonPainter::paint(const ui::Button& button, Canvas& canvas) {
    if (auto background = button.currentBackgroundImage())
        canvas.drawImage(*background, {{0, 0}, button.bounds().size});
}

} // namespace render
