/*
 * Splices attributed text into a view by building the new plain text, laying the inserted runs
 * over it, and then replacing the view's content.
 */
#include "core/TextViewExtension.h"

#include "platform/ui/TextView.h"

void TextViewExtension::insertAttributedText(ui::TextView& view, const ui::AttributedString& text) {
    insertAttributedText(view, text, {});
}

void TextViewExtension::insertAttributedText(ui::TextView& view, const ui::AttributedString& text,
                                             const SettingBlock& settingBlock) {
    ui::TextRange selection = view.selectedRange();
    ui::AttributedString whole(selection.replace(view.text(), text.text()));
    // Runs count bytes from the start of the inserted text, while the view counts UTF-16 units, so
    // each run is shifted by this byte offset and then converted.
    std::size_t start = ui::TextRange::byteOffset(view.text(), selection.location);
    for (const auto& run : text.runs()) {
        ui::TextRange range{ui::TextRange::utf16Position(whole.text(), start + run.byteStart),
                            ui::TextRange::utf16Length(text.text().substr(run.byteStart, run.byteLength))};
        if (run.font) whole.addFont(range, *run.font);
        if (run.color) whole.addColor(range, *run.color);
    }
    // Runs before the view takes the text, so the block's changes are shown.
    if (settingBlock) settingBlock(whole);
    view.setAttributedText(whole);
    view.setSelectedRange({selection.location + 1, 0});
}
