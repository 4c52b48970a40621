#pragma once

#include <functional>

// The version-management query at launch: an unsigned form post over plain HTTP whose plain JSON
// answer {"header": {"respCode"}, "body": {"versionState"}} gives the gateway route segment. It records
// the outcome in ExtraURLManager: an answer with code 200 sets the segment; any answer sets both
// flags; a transport failure sets only the first.
class LaunchVersionQuery {
public:
    static constexpr const char* kPath = "/versionManage/versionManage/getProductVersion";

    // Sends the query; `ended` runs once on the run loop when it has ended, however it ended.
    static void send(std::function<void()> ended);
};
