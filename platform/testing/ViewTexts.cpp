/*
 * Reads a view's text by testing its concrete type, so that the driver can find views by what they
 * show and recognise inputs.
 */
#include "platform/testing/ViewTexts.h"

#include "platform/kits/ProgressHUD.h"
#include "platform/ui/Label.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace harness {

// The first matching type decides, and a view of another type gives an empty list. Subviews are
// not searched: a button's title is found at its label. Empty strings are dropped, so searching
// for an empty text finds nothing.
std::vector<std::string> textsOf(const ui::View& view) {
    std::vector<std::string> texts;
    auto add = [&](const std::string& t) {
        if (!t.empty()) texts.push_back(t);
    };
    if (auto* label = dynamic_cast<const ui::Label*>(&view))
        add(label->text());
    else if (auto* field = dynamic_cast<const ui::TextField*>(&view))
        add(field->text().empty() ? field->placeholder.value_or("") : field->displayedText());
    else if (auto* textView = dynamic_cast<const ui::TextView*>(&view))
        add(textView->text());
    else if (auto* tab = dynamic_cast<const ui::TabBarButton*>(&view))
        add(tab->item()->title);
    else if (auto* segments = dynamic_cast<const ui::SegmentedControl*>(&view))
        for (const auto& item : segments->items())
            add(item);
    else if (auto* hud = dynamic_cast<const kits::ProgressHUD*>(&view); hud && hud->isShowing()) {
        // A toast can give two entries, its label and its details, each matched separately.
        add(hud->labelText);
        add(hud->detailsLabelText);
    }
    return texts;
}

bool isInput(const ui::View& view) {
    return dynamic_cast<const ui::TextField*>(&view) || dynamic_cast<const ui::TextView*>(&view);
}

} // namespace harness
