#pragma once

#include "platform/ui/TabBar.h"
#include "platform/ui/ViewController.h"

#include <memory>
#include <vector>

namespace ui {

// Tabs of screens (usually navigation controllers) with a tab bar. A tab's screen loads when its tab
// is first shown; switching tabs calls the appearance callbacks of both tabs' visible screens.
class TabBarController : public ViewController {
public:
    TabBarController();

    std::string_view className() const override { return "TabBarController"; }

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return m_tabs; }
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers);
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    std::shared_ptr<ViewController> selectedViewController() const;
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);

    const std::shared_ptr<TabBar>& tabBar();
    // Hidden while the selected tab shows a screen pushed with hidesBottomBarWhenPushed.
    bool isTabBarHidden() const;
    void updateTabBarVisibility();

    void loadView() override;

protected:
    std::vector<std::shared_ptr<ViewController>> visibleChildren() const override;

private:
    void layoutContent();
    void showSelected(const std::shared_ptr<ViewController>& from, bool animated);

    std::vector<std::shared_ptr<ViewController>> m_tabs;
    std::shared_ptr<TabBar> m_tabBar;
    int m_selected = 0;
};

} // namespace ui
