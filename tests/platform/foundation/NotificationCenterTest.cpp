/*
 * Checks how NotificationCenter delivers posts to observers registered by name. The tests keep
 * observers as shared pointers, whose lifetime decides whether they are still called, and each
 * callback adds a line to the shared journal, heard. Comparing the journal after the posts shows
 * both who was called and in which order.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using foundation::Notification;
using foundation::NotificationCenter;

class Notifications : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> heard;

    // The callback writes to the fixture through this, and tags each line with who, giving entries
    // such as "a:login".
    NotificationCenter::Callback record(const std::string& who) {
        return [this, who](const Notification& n) { heard.push_back(who + ":" + n.name); };
    }
};

TEST_F(Notifications, ObserversHearTheirNameInRegistrationOrderWithObjectAndDetails) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    center.addObserver(b, "login", record("b"));
    center.addObserver(a, "login", record("a"));
    center.addObserver(a, "logout", record("a"));
    std::shared_ptr<void> sender = std::make_shared<std::string>("sender");
    nlohmann::json info;
    // A second callback for the same observer and name. It writes nothing to heard, so "a:logout"
    // appears there once although both are called.
    center.addObserver(a, "logout", [&](const Notification& n) {
        EXPECT_EQ(n.object, sender);
        info = n.userInfo;
    });

    center.post("login");
    center.post("logout", sender, {{"reason", "会话过期"}});

    EXPECT_EQ(heard, (std::vector<std::string>{"b:login", "a:login", "a:logout"}));
    EXPECT_EQ(info["reason"], "会话过期");
}

TEST_F(Notifications, ObserversThatAreGoneAreSkippedAndForgotten) {
    auto staying = std::make_shared<int>(1);
    auto leaving = std::make_shared<int>(2);
    center.addObserver(leaving, "n", record("leaving"));
    center.addObserver(staying, "n", record("staying"));
    auto token = center.addObserver("n", record("token"));
    // Drops the last reference, so the centre must not be keeping its observers alive.
    leaving.reset();

    center.post("n");
    // The token is the only thing holding this registration; letting it go ends it without a call
    // to removeObserver.
    token.reset();
    center.post("n");

    EXPECT_EQ(heard, (std::vector<std::string>{"staying:n", "token:n", "staying:n"}));
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST_F(Notifications, RemovalByObserverAndByName) {
    auto a = std::make_shared<int>(1);
    auto b = std::make_shared<int>(2);
    center.addObserver(a, "x", record("a"));
    center.addObserver(a, "y", record("a"));
    center.addObserver(b, "x", record("b"));

    // Takes away only the registration for x; a still hears y until the call without a name
    // removes the rest.
    center.removeObserver(a.get(), "x");
    center.post("x");
    center.post("y");
    center.removeObserver(a.get());
    center.post("y");

    EXPECT_EQ(heard, (std::vector<std::string>{"b:x", "a:y"}));
}

TEST_F(Notifications, ChangesDuringDeliveryTakeEffectSanely) {
    auto first = std::make_shared<int>(1);
    auto second = std::make_shared<int>(2);
    auto added = std::make_shared<int>(3);
    center.addObserver(first, "n", [&](const Notification& n) {
        heard.push_back("first:" + n.name);
        center.removeObserver(second.get()); // removed before its turn: not called
        center.removeObserver(first.get());  // removing itself while running is safe
        center.addObserver(added, "n", record("added"));
        // The outer post carries no details and the nested one does, so only the outer one posts
        // again. By then first and second are removed, which leaves added as the nested post's one
        // listener.
        if (n.userInfo.is_null()) center.post("n", nullptr, {{"nested", true}});
    });
    center.addObserver(second, "n", record("second"));

    center.post("n");
    center.post("n");

    // The nested post reaches the observer added just before it; the first post does not.
    EXPECT_EQ(heard, (std::vector<std::string>{"first:n", "added:n", "added:n"}));
}

} // namespace
