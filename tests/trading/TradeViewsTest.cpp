/*
 * Checks coupon cells, coupon parsing, the masking of names and ID numbers, and the labels of two
 * gram cells, on objects built directly, without launching the application. Tables of cases are
 * run through the code and the resulting texts compared exactly. For the cells that build their
 * labels on demand, a helper gathers the label texts of the whole view tree.
 */
#include "trading/CouponCell.h"
#include "trading/CouponModel.h"
#include "trading/YTBankCardNumViewController.h"
#include "trading/YTCurrentCalculateGramTableViewCell.h"
#include "trading/YTNetGramTableViewCell.h"

#include "platform/ui/Label.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

// Walks depth first: a label's own text comes before those of its subviews, and siblings keep
// their subview order. The lists compared below therefore also fix the order in which a cell adds
// its labels.
std::vector<std::string> texts(const ui::View& view) {
    std::vector<std::string> found;
    for (const auto& child : view.subviews()) {
        if (auto label = std::dynamic_pointer_cast<ui::Label>(child)) found.push_back(label->text());
        auto inner = texts(*child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

TEST(CouponCell, FaceValueByTypeAndUnit) {
    struct Case {
        json coupon;
        const char* money;
        const char* condition;
    };
    const Case cases[] = {
        {{{"couponType", "3"}, {"cost", "0.9"}, {"content", "满100克可用"}}, "9.00折", "满100克可用"},
        {{{"couponType", "3"}, {"cost", "0.95"}}, "9.50折", ""},
        {{{"couponType", "3"}, {"cost", 0.85}}, "8.50折", ""},
        {{{"couponType", "2"}, {"costType", "0"}, {"cost", "0.5"}, {"content", "无门槛"}}, "0.5克", "无门槛"},
        {{{"couponType", "2"}, {"costType", "克重"}, {"cost", "2"}}, "2克", ""},
        {{{"couponType", "2"}, {"costType", "1"}, {"cost", "10"}}, "10元", ""},
        {{{"couponType", "4"}, {"cost", "10"}, {"content", "其它"}}, "", ""},
        {{{"couponType", nullptr}, {"cost", nullptr}}, "", ""},
    };
    // One cell serves all the cases in turn, so text left over from an earlier coupon would show
    // up, as when type "4" must blank the "10元" of the case before it.
    auto cell = ui::make<CouponCell>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coupon.dump());
        json coupon = c.coupon;
        coupon["name"] = "新手券";
        coupon["time"] = "2027-01-01到期";
        cell->show(*CouponModel::initWithDic(coupon));
        EXPECT_EQ(cell->money->text(), c.money);
        EXPECT_EQ(cell->condition->text(), c.condition);
        EXPECT_EQ(cell->name->text(), "新手券");
        EXPECT_EQ(cell->time->text(), "2027-01-01到期");
    }
}

TEST(CouponModel, NullBecomesEmptyAndMissingStaysUnset) {
    // The number 7 becomes the text "7", while null and an array both become empty text.
    // favorableG has no key here and so stays unset.
    auto model = CouponModel::initWithDic({{"id", 7}, {"realValue", nullptr}, {"name", json::array()}});
    EXPECT_EQ(model->cId, "7");
    EXPECT_EQ(model->realValue, "");
    EXPECT_EQ(model->name, "");
    EXPECT_FALSE(model->favorableG);
    auto empty = CouponModel::emptyCoupon();
    EXPECT_EQ(empty->cId, "");
    EXPECT_EQ(empty->realValue, "");
    EXPECT_EQ(empty->favorableG, "");
    EXPECT_FALSE(empty->couponType);
    EXPECT_FALSE(empty->cost);
    EXPECT_FALSE(CouponModel::initWithDic("not a coupon")->cId);
}

// The name keeps its last character behind two stars. The ID number keeps three leading characters
// and at most two trailing ones that do not overlap them, so "1234" ends in "4" alone and "王小明"
// has no tail. Characters count, not bytes.
TEST(BankCardStep, MasksNameAndIdNumberWhateverTheirLength) {
    struct Case {
        const char* text;
        const char* name;
        const char* idNumber;
    };
    const Case cases[] = {
        {"王明", "**明", "王明*************"},
        {"王小明", "**明", "王小明*************"},
        {"欧阳小明", "**明", "欧阳小*************明"},
        {"", "", ""},
        {"李", "**李", "李*************"},
        {"11010519491231002X", "**X", "110*************2X"},
        {"110105491231002", "**2", "110*************02"},
        {"12345", "**5", "123*************45"},
        {"1234", "**4", "123*************4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(YTBankCardNumViewController::maskedName(c.text), c.name);
        EXPECT_EQ(YTBankCardNumViewController::maskedIdNumber(c.text), c.idNumber);
    }
}

TEST(OrderFormCells, LazyLabelsAreMadeOnceWithTheirCaptionsAndUnits) {
    auto net = ui::make<YTNetGramTableViewCell>();
    // Has to run before the first getter call, because that call is what adds the labels.
    EXPECT_TRUE(texts(*net->contentView()).empty());
    auto label = net->netGramLabel();
    EXPECT_EQ(net->netGramLabel(), label);
    EXPECT_EQ(texts(*net->contentView()), (std::vector<std::string>{"0", "克"}));

    auto calculate = ui::make<YTCurrentCalculateGramTableViewCell>();
    auto coupon = calculate->couponCalculateLabel();
    EXPECT_EQ(calculate->couponCalculateLabel(), coupon);
    EXPECT_EQ(coupon->frame().y(), 40);
    EXPECT_EQ(texts(*calculate->contentView()), (std::vector<std::string>{"0", "优惠券抵用:", "克"}));
}

} // namespace
