#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace kits {

class GestureLockView;

// What the lock view reports about each drawing. A pattern is the drawn nodes' numbers as digits,
// the nodes numbered 1 to 9 row by row from the top left.
class GestureLockViewDelegate {
public:
    virtual ~GestureLockViewDelegate() = default;
    // Set mode: fewer nodes than a pattern needs; nothing is stored.
    virtual void lockViewDidDrawTooFewNodes(GestureLockView&, const std::string& /*pattern*/) {}
    // Set mode: the first entry, now stored under the first key.
    virtual void lockViewDidSetFirstPattern(GestureLockView&, const std::string& /*pattern*/) {}
    // Set mode: a later entry compared with the first; a match is stored as the final pattern.
    virtual void lockViewDidSetSecondPattern(GestureLockView&, const std::string& /*pattern*/,
                                             bool /*matches*/) {}
    // Unlock and verify modes: a drawing compared with the final pattern.
    virtual void lockViewDidDrawPattern(GestureLockView&, const std::string& /*pattern*/, bool /*right*/) {}
};

// The 3 x 3 gesture-pattern grid. A finger drawn across it selects the nodes it passes over; lifting
// the finger ends the drawing, which is checked and stored by mode through GestureLockStore. A wrong
// or too short drawing stays shown in the error state until the next drawing begins.
class GestureLockView : public ui::View {
public:
    enum class Mode { Set = 1, Unlock = 2, Verify = 3 };
    static constexpr std::size_t kMinimumNodes = 4;

    explicit GestureLockView(const ui::Rect& frame = {}, Mode mode = Mode::Set);

    std::string_view className() const override { return "GestureLockView"; }

    Mode mode = Mode::Set;
    std::shared_ptr<GestureLockViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::shared_ptr<GestureLockViewDelegate>& delegate) { m_delegate = delegate; }

    // The centre of node 1 to 9 in this view's coordinates.
    ui::Point nodeCenter(int node) const;
    // The node under a point, or 0.
    int nodeAt(ui::Point point) const;
    // The nodes of the drawing in progress (or the last one), in order.
    const std::string& selectedNodes() const { return m_selected; }
    bool isShowingError() const { return m_error; }

    // Draws a whole pattern as a finger would ("1236").
    void drawPattern(const std::string& pattern);

    void touchesBegan(const ui::Touch& touch) override;
    void touchesMoved(const ui::Touch& touch) override;
    void touchesEnded(const ui::Touch& touch) override;
    void touchesCancelled(const ui::Touch& touch) override;

private:
    void begin();
    void pass(ui::Point point);
    void finish();
    void judgeSetting(const std::string& pattern);

    std::weak_ptr<GestureLockViewDelegate> m_delegate;
    std::string m_selected;
    bool m_error = false;
};

// The small preview of nine nodes that mirrors the first entry while a pattern is being set.
class LockPreviewView : public ui::View {
public:
    explicit LockPreviewView(const ui::Rect& frame = ui::Rect{0, 0, 36, 36}) : ui::View(frame) {}
    std::string_view className() const override { return "LockPreviewView"; }
    void markPattern(const std::string& pattern) { m_pattern = pattern; }
    const std::string& markedPattern() const { return m_pattern; }
    bool isMarked(int node) const {
        return m_pattern.find(static_cast<char>('0' + node)) != std::string::npos;
    }

private:
    std::string m_pattern;
};

} // namespace kits
