#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/ViewController.h"

#include <memory>

namespace ui {
class TableView;
}

// The base of the application's screens: the navigation bar's look, the back button, and the table
// and layout helpers.
class BaseViewController : public ui::ViewController {
public:
    // The colours of the base look.
    static ui::Color tintColor();       // (234, 110, 9): bar tint, tab tint, page dots
    static ui::Color backgroundColor(); // (242, 242, 247)

    std::string_view className() const override { return "BaseViewController"; }

    // Applies the base look; subclasses call it first.
    void viewDidLoad() override;
    // Pops the navigation controller, animated.
    virtual void backBtnPressed();
    // Hides the separator lines of a table's empty rows (an empty header and footer).
    void setExtraCellLineHidden(const std::shared_ptr<ui::TableView>& tableView);
    // Adds a separator line with that frame to the screen's view.
    void addLineView(const ui::Rect& frame);

    std::shared_ptr<BaseViewController> baseSelf() {
        return std::static_pointer_cast<BaseViewController>(self());
    }

private:
    void applyNavigationBarLook();
    void installBackButton();
};
