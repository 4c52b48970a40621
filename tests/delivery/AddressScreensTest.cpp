/*
 * Drives the address screens through the user interface of the launched application and checks
 * what they send, show and keep. The first test follows one address from entry through editing to
 * deletion, the second feeds rows straight into the list to check their layout, and the third uses
 * the list as a picker. Request bodies recorded by the fixture show what left the application,
 * while the list's own data shows what came back.
 */
#include "DeliveryFixture.h"

#include "delivery/AddressDetailViewController.h"
#include "delivery/AddressModel.h"
#include "delivery/AddressViewController.h"

#include "platform/ui/TextView.h"

namespace {

class AddressScreensTest : public DeliveryFixture {
protected:
    // A fatal gtest assertion cannot be used in a function that returns a value, so the tap is
    // checked with EXPECT and callers assert on the result.
    std::shared_ptr<AddressViewController> openAddresses() {
        driver->selectTab("我的");
        EXPECT_TRUE(driver->tapText("我的地址")) << driver->lastFailure();
        return top<AddressViewController>();
    }
};

TEST_F(AddressScreensTest, AddEditWithThePostcodeAndDelete) {
    launchLoggedIn({});
    auto list = openAddresses();
    ASSERT_TRUE(list);
    EXPECT_EQ(sentBodies("person/addressList").back(), nlohmann::json({{"page", 1}}));
    EXPECT_TRUE(list->dataSArr.empty());

    ASSERT_TRUE(driver->tapText("新增"));
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(toastTexts().back(), "收货人不能为空！");
    driver->advance(1.1);
    ASSERT_TRUE(typeInto("请输入收货人姓名", "张三"));
    // Ten digits are one too few. Typing adds to what the field holds, so the single 1 entered
    // later completes 13800138001, as the request body shows.
    ASSERT_TRUE(typeInto("请输入收货人手机号码", "1380013800"));
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(toastTexts().back(), "输入的号码非法！");
    driver->advance(1.1);
    ASSERT_TRUE(typeInto("请输入收货人手机号码", "1"));
    ASSERT_TRUE(typeInto("请输入真实的身份证号", "11010519491231002x"));
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(toastTexts().back(), "邮编不能为空！");
    driver->advance(1.1);
    ASSERT_TRUE(typeInto("请输入邮编", "100022"));
    // These two inputs are reached by position. Their texts and the detailed address are joined
    // without separators: 北京 + 北京 + 朝阳区建国路88号.
    ASSERT_TRUE(driver->type(driver->findInput(4), "北京"));
    ASSERT_TRUE(driver->type(driver->findInput(5), "北京"));
    ASSERT_TRUE(typeInto("详细地址", "朝阳区建国路88号"));
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(sentBodies("person/addAddress").back(), nlohmann::json({{"name", "张三"},
                                                                      {"phone", "13800138001"},
                                                                      {"address", "北京北京朝阳区建国路88号"},
                                                                      {"idnumber", "11010519491231002x"},
                                                                      {"postCode", "100022"}}));
    EXPECT_EQ(toastTexts().back(), "新增地址成功");
    driver->advance(1.1);
    ASSERT_EQ(topClass(), "AddressViewController");
    ASSERT_EQ(list->dataSArr.size(), 1u);

    // The detail: "修改", a new receiver and postcode, "保存".
    ASSERT_TRUE(driver->tapText("北京北京朝阳区建国路88号"));
    auto detail = top<AddressDetailViewController>();
    ASSERT_TRUE(detail);
    ASSERT_TRUE(driver->tapText("修改"));
    EXPECT_EQ(detail->rightbtn->tag, AddressDetailViewController::kEditTag);
    // The field is emptied first because typing appends; the save in between also shows that an
    // empty name is refused.
    detail->nameTF->setText("");
    ASSERT_TRUE(driver->tapText("保存"));
    EXPECT_EQ(toastTexts().back(), "收货人不能为空！");
    driver->advance(1.1);
    // A refused save leaves the screen in edit mode, so the next entries can be typed without
    // tapping 修改 again.
    EXPECT_EQ(detail->rightbtn->tag, AddressDetailViewController::kEditTag);
    ASSERT_TRUE(driver->type(detail->nameTF, "李四"));
    detail->postCodeTF->setText("");
    ASSERT_TRUE(driver->type(detail->postCodeTF, "200001"));
    ASSERT_TRUE(driver->tapText("保存"));
    const nlohmann::json saved = sentBodies("person/modifyAddress").back();
    EXPECT_EQ(saved["name"], "李四");
    EXPECT_EQ(saved["postCode"], "200001");
    // The id ties the change to the existing row; the list must show the new values after the
    // return.
    EXPECT_EQ(saved["id"], list->dataSArr[0]["id"]);
    EXPECT_EQ(toastTexts().back(), "地址修改成功！");
    driver->advance(1.1);
    ASSERT_EQ(topClass(), "AddressViewController");
    EXPECT_EQ(list->dataSArr[0]["postCode"], "200001");
    EXPECT_EQ(list->dataSArr[0]["name"], "李四");

    // Delete: "取消" keeps it, "确定" deletes it.
    ASSERT_TRUE(driver->tapText("北京北京朝阳区建国路88号"));
    ASSERT_TRUE(driver->tapText("删除地址"));
    ASSERT_TRUE(driver->tapAlertButton("取消"));
    // Cancelling must send nothing, so this is checked before the second attempt.
    EXPECT_TRUE(sentBodies("person/delAddress").empty());
    ASSERT_TRUE(driver->tapText("删除地址"));
    ASSERT_TRUE(driver->tapAlertButton("确定"));
    EXPECT_EQ(toastTexts().back(), "地址删除成功！");
    driver->advance(1.1);
    EXPECT_TRUE(list->dataSArr.empty());
}

TEST_F(AddressScreensTest, RowHeightsFollowTheMeasuredAddress) {
    launchLoggedIn({});
    auto list = openAddresses();
    ASSERT_TRUE(list);
    // The rows are set directly, without the server. The third has a null name and numbers for
    // phone and address, which measuring and drawing must bear.
    list->dataSArr = nlohmann::json::array(
        {{{"id", "1"}, {"name", "甲"}, {"phone", "13800138000"}, {"address", "北京朝阳区"}},
         {{"id", "2"},
          {"name", "乙"},
          {"phone", "13800138000"},
          {"address", "北京市朝阳区建国路八十八号院三号楼一单元十二层一千二百零一室靠近地铁站东南出口"}},
         {{"id", "3"}, {"name", nullptr}, {"phone", 13800138000LL}, {"address", 42}}});
    list->tableView->reloadData();
    settle();
    EXPECT_EQ(list->heightForRow(*list->tableView, {0, 0}), 70);
    // The long address wraps and needs the taller row. The separator keeps to the last point of
    // the row: 95 - 1 = 94.
    EXPECT_EQ(list->heightForRow(*list->tableView, {0, 1}), 95);
    EXPECT_EQ(list->heightForRow(*list->tableView, {0, 2}), 70);
    auto tall = list->tableView->cellForRow({0, 1});
    ASSERT_TRUE(tall);
    EXPECT_EQ(tall->contentView()->viewWithTag(AddressViewController::kAddressLabelTag)->frame().height(),
              55);
    EXPECT_EQ(tall->contentView()->viewWithTag(AddressViewController::kSeparatorTag)->frame().origin.y, 94);
    auto model = AddressModel::initWithDic(list->dataSArr[2]);
    // The model turns null into an empty text and a numeric phone into its digits.
    EXPECT_EQ(model->name, "");
    EXPECT_EQ(model->phone, "13800138000");
}

// Records the model handed over; picked stays null until the picker calls back, so a call that
// never came is noticed.
class PickedAddress : public AddressViewControllerDelegate {
public:
    void selectAddressWithModel(const std::shared_ptr<AddressModel>& model) override { picked = model; }
    std::shared_ptr<AddressModel> picked;
};

TEST_F(AddressScreensTest, ThePickerHandsTheAddressBackAndPops) {
    // The server gets its demo data before the customer is stored and the application launched, so
    // the first requests already find the address.
    control("POST", "/control/reset", {{"fixture", "demo"}});
    storeLoggedInCustomer(kPhone); // the demo customer, who has an address
    launch();
    auto picker = ui::make<AddressViewController>();
    auto delegate = std::make_shared<PickedAddress>();
    // With this flag a tap on a row hands the address to the delegate and pops the list, instead
    // of opening the detail screen as in the first test.
    picker->chooseAddress = true;
    picker->delegate = delegate;
    pushOnDeliveryTab(picker);
    ASSERT_FALSE(picker->dataSArr.empty());
    ASSERT_TRUE(driver->tapText("北京北京朝阳区建国路88号院3号楼1201"));
    ASSERT_TRUE(delegate->picked);
    EXPECT_EQ(delegate->picked->aId, "1");
    EXPECT_EQ(delegate->picked->name, "王小明");
    EXPECT_EQ(topClass(), "GetGoldViewController");
}

} // namespace
