#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ui {
class ViewController;
}

namespace harness {

// Screens that a script (`open CLASS`) or a test (Driver::open) can put in front by class name,
// including screens the running application never opens itself. The platform knows no application
// screen: the application fills the registry (core/ScreenCatalog.cpp), one factory per class, e.g.
//
//     harness::ScreenRegistry::add("YTBuyGoldViewController",
//                                  [] { return ui::make<YTBuyGoldViewController>(); });
//
// A later entry for a class replaces the earlier one.
class ScreenRegistry {
public:
    using Factory = std::function<std::shared_ptr<ui::ViewController>()>;

    static void add(const std::string& className, Factory factory);
    // A new screen of the class, or nothing when the class is not registered.
    static std::shared_ptr<ui::ViewController> make(const std::string& className);
    static bool contains(const std::string& className);
    // The registered classes, in alphabetical order.
    static std::vector<std::string> names();
};

} // namespace harness
