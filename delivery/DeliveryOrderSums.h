#pragma once

#include <string>

class GetGoldDetailModel;

// The sums of a delivery order as exact decimal texts: the products in money and grams, the express
// fee, the grams before current gold, the most current gold usable, and the grams and money still due
// for an amount of current gold. Rounded up or down at the scale each step names; grams and money are
// compared as decimals and never go below zero (a coupon worth more than the order leaves nothing due).
class DeliveryOrderSums {
public:
    struct Coupon {
        std::string cId; // empty: no coupon
        std::string realValue;
        std::string favorableG;
    };

    DeliveryOrderSums(const GetGoldDetailModel& product, std::string productNum, std::string nowPrice,
                      std::string activeGold);

    // The choices that change the sums.
    void setExpress(bool express) { m_express = express; }
    void setCoupon(const Coupon& coupon) { m_coupon = coupon; }
    bool isExpress() const { return m_express; }
    bool hasCoupon() const { return !m_coupon.cId.empty(); }

    std::string productPrice() const;
    std::string totalProductPrice() const;
    std::string totalProductGram() const;
    std::string expressageMoney() const;
    std::string expressageGram() const;
    // G: the products' grams less the coupon's, plus the express grams; at least 0.
    std::string gramsBeforeCurrentGold() const;
    // The smaller of G and the balance (the balance on a tie).
    std::string maxUseGold() const;
    // G − u, rounded down to 3 decimals.
    std::string netGram(const std::string& used) const;
    // The coupon's money (or the products' total) plus express, less u × price; "0" when no grams are due.
    std::string netMoney(const std::string& used) const;

    // Whether every sum is a number and the price is known (not empty, not zero).
    bool isComputable(const std::string& used) const;

    const std::string& nowPrice() const { return m_nowPrice; }
    const std::string& activeGold() const { return m_activeGold; }

private:
    const GetGoldDetailModel& m_product;
    std::string m_productNum;
    std::string m_nowPrice;
    std::string m_activeGold;
    bool m_express = true;
    Coupon m_coupon;
};
