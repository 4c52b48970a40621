#pragma once

#include <memory>

namespace ui {
class AlertView;
class AlertViewDelegate;
} // namespace ui

// The alert that this version may no longer be used: "更新", "当前版本不可用,请下载最新版本!", the one
// button "到APP Store更新", tag 10001.
class ForcedUpdateAlert {
public:
    static constexpr int kTag = 10001;

    // A new alert (not shown yet) whose button goes to `delegate`.
    static std::shared_ptr<ui::AlertView> make(const std::shared_ptr<ui::AlertViewDelegate>& delegate);
};
