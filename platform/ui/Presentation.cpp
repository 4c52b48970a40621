/*
 * Remembers where views stood when an animation block changed them, in one map shared by all
 * views. willMove() records the start values, and the getters blend from those to the view's
 * current model values until the duration has passed.
 */
#include "platform/ui/Presentation.h"

#include "platform/ui/Animation.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewTransition.h"

#include <unordered_map>

namespace ui {

namespace {

std::unordered_map<const View*, ViewTransition>& transitions() {
    static std::unordered_map<const View*, ViewTransition> moving;
    return moving;
}

const ViewTransition* running(const View& view, double now) {
    auto& all = transitions();
    if (all.empty()) return nullptr;
    auto it = all.find(&view);
    return it != all.end() && it->second.isRunning(now) ? &it->second : nullptr;
}

} // namespace

Point Presentation::origin(const View& view, double now) {
    const ViewTransition* transition = running(view, now);
    Point model = view.frame().origin;
    return transition ? transition->between(transition->fromOrigin, model, now) : model;
}

Point Presentation::boundsOrigin(const View& view, double now) {
    const ViewTransition* transition = running(view, now);
    Point model = view.bounds().origin;
    return transition ? transition->between(transition->fromBoundsOrigin, model, now) : model;
}

double Presentation::alpha(const View& view, double now) {
    const ViewTransition* transition = running(view, now);
    return transition ? transition->between(transition->fromAlpha, view.alpha(), now) : view.alpha();
}

bool Presentation::isMoving(const View& view, double now) {
    return running(view, now) != nullptr;
}

bool Presentation::isAnimating(double now) {
    auto& all = transitions();
    // Finished entries are dropped here; until then running() just ignores them.
    std::erase_if(all, [now](const auto& entry) { return !entry.second.isRunning(now); });
    return !all.empty();
}

void Presentation::willMove(const View& view) {
    auto block = Animation::current();
    auto& all = transitions();
    if (!block) {
        // A change outside a block ends any running transition, so it shows at once.
        if (!all.empty()) all.erase(&view);
        return;
    }
    auto it = all.find(&view);
    // The first start in a block is kept: moving x from 0 to 50 and then 100 still animates from
    // 0.
    if (it != all.end() && it->second.block == block->id) return;
    // A view still moving from an earlier block starts from where it is shown now.
    ViewTransition next;
    // Read before the model changes and before the old entry is replaced, since these getters use
    // both.
    next.fromOrigin = origin(view, block->now);
    next.fromBoundsOrigin = boundsOrigin(view, block->now);
    next.fromAlpha = alpha(view, block->now);
    next.begin = block->begin;
    next.duration = block->duration;
    next.block = block->id;
    all[&view] = next;
}

void Presentation::forget(const View* view) {
    auto& all = transitions();
    // The map is keyed by address, so a stale entry could be applied to a new view created there.
    if (!all.empty()) all.erase(view);
}

} // namespace ui
