/*
 * Finds views by walking the key window's tree and keeping those with some area in sight.
 * visibleRect() decides what can be seen, visibleViews() collects it in drawing order, and the
 * searches filter that list. Searches by text or tag go through it backwards, so the view drawn
 * last wins; those by placeholder or class go forwards. A view that lies under another still
 * counts as visible here, since covering is not looked at.
 */
#include "platform/testing/Driver.h"

#include "platform/testing/ViewTexts.h"

#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace harness {

// Finding views among those visible on screen, and reading their texts.

ui::Rect Driver::visibleRect(const ui::View& view) const {
    // A view outside the key window has no visible part, and neither has one with a hidden or
    // nearly transparent ancestor. Each alpha is tested by itself, not multiplied along the chain.
    // With a clipping list from y 100 to 500, a row 44 high at y 480 yields the strip from 480 to
    // 500.
    auto w = window();
    if (!w || view.window() != w) return {};
    ui::Rect visible = w->bounds();
    std::vector<const ui::View*> chain;
    for (const ui::View* v = &view; v; v = v->superviewPointer())
        chain.push_back(v);
    for (const ui::View* v : chain)
        if (v->isHidden() || v->alpha() < 0.01) return {};
    // Every clipping ancestor cuts the area down to its own bounds.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if ((*it)->clipsToBounds() && *it != &view)
            visible = visible.intersection((*it)->convertRectTo((*it)->bounds(), nullptr));
    ui::Rect own = view.convertRectTo(view.bounds(), nullptr);
    return own.intersection(visible);
}

bool Driver::isVisible(const std::shared_ptr<ui::View>& view) const {
    return view && !visibleRect(*view).isEmpty();
}

std::vector<std::shared_ptr<ui::View>> Driver::visibleViews() const {
    std::vector<std::shared_ptr<ui::View>> views;
    auto w = window();
    if (!w) return views;
    // A std::function, so that the lambda can call itself. Parents come before their children, and
    // a hidden view drops its whole subtree.
    std::function<void(const std::shared_ptr<ui::View>&)> walk = [&](const std::shared_ptr<ui::View>& v) {
        if (v->isHidden() || v->alpha() < 0.01) return;
        // A view with nothing in sight is still walked into, because a child may reach outside a
        // parent that does not clip.
        if (!visibleRect(*v).isEmpty()) views.push_back(v);
        for (const auto& child : v->subviews())
            walk(child);
    };
    walk(w);
    return views;
}

// The whole text must match.
std::shared_ptr<ui::View> Driver::findByText(const std::string& text) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto texts = textsOf(**it);
        if (std::find(texts.begin(), texts.end(), text) != texts.end()) return *it;
    }
    return nullptr;
}

// Matches a part of a text, so an empty string finds the frontmost view that has any text.
std::shared_ptr<ui::View> Driver::findContainingText(const std::string& text) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        for (const auto& t : textsOf(**it))
            if (t.find(text) != std::string::npos) return *it;
    return nullptr;
}

std::shared_ptr<ui::View> Driver::findByPlaceholder(const std::string& placeholder) const {
    for (const auto& v : visibleViews())
        if (auto field = std::dynamic_pointer_cast<ui::TextField>(v);
            field && field->placeholder == placeholder)
            return field;
    return nullptr;
}

std::vector<std::shared_ptr<ui::View>>
Driver::visibleInOrder(const std::function<bool(const ui::View&)>& accept) const {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& v : visibleViews())
        if (accept(*v)) found.push_back(v);
    // Sorts by the corner of the visible part, so a view cut off at the top counts from the cut.
    // The heights are compared exactly: a view at x 200, y 100 comes before one at x 10, y 100.5.
    // Equal corners keep their drawing order.
    std::stable_sort(found.begin(), found.end(), [this](const auto& a, const auto& b) {
        ui::Rect ra = visibleRect(*a), rb = visibleRect(*b);
        return ra.y() != rb.y() ? ra.y() < rb.y() : ra.x() < rb.x();
    });
    return found;
}

std::shared_ptr<ui::View> Driver::findInput(std::size_t index) const {
    auto inputs = visibleInOrder(isInput);
    return index < inputs.size() ? inputs[index] : nullptr;
}

std::shared_ptr<ui::View> Driver::findByTag(int tag) const {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it)
        if ((*it)->tag() == tag) return *it;
    return nullptr;
}

std::vector<std::shared_ptr<ui::View>> Driver::findByClass(std::string_view className) const {
    std::vector<std::shared_ptr<ui::View>> found;
    for (const auto& v : visibleViews())
        if (v->className() == className) found.push_back(v);
    return found;
}

std::vector<std::string> Driver::visibleTexts() const {
    std::vector<std::string> texts;
    for (const auto& v : visibleViews())
        for (auto& t : textsOf(*v))
            texts.push_back(t);
    return texts;
}

// Sorts all entries by their top edge, cuts them into lines, then sorts each line from the left.
std::vector<std::string> Driver::readingOrderTexts() const {
    struct Entry {
        ui::Rect area;
        std::vector<std::string> texts;
    };
    std::vector<Entry> entries;
    for (const auto& v : visibleViews()) {
        Entry entry{visibleRect(*v), textsOf(*v)};
        // A page's blocks join the one entry of its view, so they stay together and in document
        // order.
        if (auto page = std::dynamic_pointer_cast<ui::WebView>(v))
            for (const auto& block : page->document()->blocks())
                if (!block.text.text().empty()) entry.texts.push_back(block.text.text());
        if (!entry.texts.empty()) entries.push_back(std::move(entry));
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.area.minY() < b.area.minY(); });
    std::vector<std::string> texts;
    for (std::size_t first = 0; first < entries.size();) {
        // A line: the entries that begin above the middle of its first one.
        std::size_t end = first + 1;
        // This needs the sort by top edge, as it stops at the first entry too low. With a first
        // entry from y 100 to 120, one starting at 108 joins the line and one at 112 opens the
        // next. The limit stays with the first entry, so a staircase of views does not run into
        // one line.
        while (end < entries.size() && entries[end].area.minY() < entries[first].area.midY())
            ++end;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(first),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) { return a.area.minX() < b.area.minX(); });
        for (std::size_t i = first; i < end; ++i)
            texts.insert(texts.end(), entries[i].texts.begin(), entries[i].texts.end());
        first = end;
    }
    return texts;
}

// Looks at one block at a time, so a text that runs over two blocks is not found.
bool Driver::pageShows(const std::string& text) const {
    for (const auto& view : visibleViews()) {
        auto page = std::dynamic_pointer_cast<ui::WebView>(view);
        if (!page) continue;
        for (const auto& block : page->document()->blocks())
            if (block.text.text().find(text) != std::string::npos) return true;
    }
    return false;
}

} // namespace harness
