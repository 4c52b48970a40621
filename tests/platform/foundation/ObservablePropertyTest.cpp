/*
 * Checks that ObservableProperty behaves like a plain value when assigned, read and copied, while
 * telling its observers the old and the new value at each assignment. Callbacks are registered
 * against a shared pointer, and both dropping that pointer and calling removeObserver end them.
 * The last test changes the registrations from inside a callback.
 */
#include "platform/foundation/ObservableProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::ObservableProperty;

struct Info {
    ObservableProperty<std::string> m_nowGoldPrice;
};

TEST(ObservableProperty, ObserversHearOldAndNewValueOnEverySetInOrder) {
    Info info;
    std::vector<std::string> heard;
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    info.m_nowGoldPrice.addObserver(first, [&](const std::string& old, const std::string& now) {
        heard.push_back("first " + old + "->" + now);
    });
    info.m_nowGoldPrice.addObserver(second, [&](const std::string& old, const std::string& now) {
        // Reading the property inside the callback proves that the value is stored before
        // observers are told.
        EXPECT_EQ(info.m_nowGoldPrice.get(), now) << "the property already holds the new value";
        heard.push_back("second " + old + "->" + now);
    });

    info.m_nowGoldPrice = "386.50";
    // Setting an equal value still notifies, which gives the "386.50->386.50" entries.
    info.m_nowGoldPrice = "386.50";
    // From here second is gone and only first hears 387.00; once first is removed too, nobody
    // hears 388.00.
    second.reset();
    info.m_nowGoldPrice = "387.00";
    info.m_nowGoldPrice.removeObserver(first.get());
    info.m_nowGoldPrice = "388.00";

    EXPECT_EQ(heard, (std::vector<std::string>{"first ->386.50", "second ->386.50", "first 386.50->386.50",
                                               "second 386.50->386.50", "first 386.50->387.00"}));
    EXPECT_EQ(static_cast<const std::string&>(info.m_nowGoldPrice), "388.00");
}

TEST(ObservableProperty, ACopyTakesTheValueButNotTheObservers) {
    Info original;
    int told = 0;
    auto observer = std::make_shared<int>(0);
    original.m_nowGoldPrice.addObserver(observer, [&](const std::string&, const std::string&) { ++told; });
    original.m_nowGoldPrice = "1";
    Info copy = original;
    copy.m_nowGoldPrice = "2";
    EXPECT_EQ(copy.m_nowGoldPrice.get(), "2");
    EXPECT_EQ(copy.m_nowGoldPrice.observerCount(), 0u);
    // Only the assignment to the original counts; setting the copy to "2" must not reach the
    // original's observer.
    EXPECT_EQ(told, 1);
}

TEST(ObservableProperty, ObserversMayRemoveThemselvesAndOthersWhileBeingTold) {
    ObservableProperty<int> value;
    std::vector<std::string> heard;
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    value.addObserver(a, [&](int, int now) {
        heard.push_back("a" + std::to_string(now));
        value.removeObserver(a.get());
        // b is removed before its turn in the same round, so it does not hear even the value 1,
        // and setting 2 finds nobody left.
        value.removeObserver(b.get());
    });
    value.addObserver(b, [&](int, int now) { heard.push_back("b" + std::to_string(now)); });
    value = 1;
    value = 2;
    EXPECT_EQ(heard, (std::vector<std::string>{"a1"}));
}

} // namespace
