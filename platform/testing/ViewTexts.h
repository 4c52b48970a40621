#pragma once

#include <string>
#include <vector>

namespace ui {
class View;
}

namespace harness {

// What a view shows as text, as the driver finds and reads it: a label's text, an input's text (its
// placeholder when empty), a tab's title, a segmented control's items, a showing toast's lines.
std::vector<std::string> textsOf(const ui::View& view);

// Whether the view takes typed text (a text field or a text view).
bool isInput(const ui::View& view);

} // namespace harness
