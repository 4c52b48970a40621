#pragma once

// The gold-price request of the application delegate: its own envelope (a fixed device identifier, no
// phone) to "customer/getCurrentGoldPrice". A verified answer with code 200 puts its "price" into the
// shared price label and then into `UserInfo::m_nowGoldPrice`; other codes are ignored; a refused
// answer shows "数据不合法——入参有"; a transport failure is sent again at once, a few times at most.
class PricePoll {
public:
    static constexpr const char* kPath = "customer/getCurrentGoldPrice";
    // Immediate repeats after transport failures, per poll.
    static constexpr int kMaxRepeats = 3;

    static void send();

private:
    static void send(int repeatsLeft);
};
