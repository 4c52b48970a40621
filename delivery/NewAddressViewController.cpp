/*
 * Collects a new delivery address in a scrolling form and sends it to the gateway. initUI creates
 * the scroll view first, because the row helpers put their fields and lines into it, and this
 * screen becomes the delegate of each text field. The save button runs checkedBody, which either
 * shows the first problem or gives the request body; only with a body is the request sent, and
 * success closes the page.
 */
#include "delivery/NewAddressViewController.h"

#include "core/UntitlyFile.h"
#include "delivery/MyScrollView.h"

#include "account/OrangeBarButton.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kNewAddressRowHeight = 44;
constexpr double kNewAddressToastSeconds = 1.0;

std::shared_ptr<ui::Label> regionText(const ui::Rect& frame, const std::string& text) {
    auto label = ui::make<ui::Label>(frame);
    label->setText(text);
    label->setTextColor(ui::Color::lightGray());
    label->setFont(ui::Font::systemFont(14));
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

} // namespace

void NewAddressViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("新增");
    view()->setBackgroundColor(ui::Color::whiteColor());
    navigationItem().setRightBarButtonItem(
        OrangeBarButton::make("保存", bindAction(&NewAddressViewController::rightbtnPressed)));
    initUI();
}

void NewAddressViewController::initUI() {
    const ui::Rect bounds = view()->bounds();
    scroll = ui::make<MyScrollView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 64});
    // The content is 65 higher than the scroll view, for example 569 against 504 in a view 568
    // high, so the form can be scrolled even when it would fit.
    scroll->setContentSize({bounds.width(), bounds.height() + 1});
    scroll->setBackgroundColor(ui::Color::clear());
    view()->addSubview(scroll);
    nameTF = addRow(0, "请输入收货人姓名", ui::KeyboardType::Default);
    phoneTF = addRow(kNewAddressRowHeight, "请输入收货人手机号码", ui::KeyboardType::PhonePad);
    cardNumTF =
        addRow(2 * kNewAddressRowHeight, "请输入真实的身份证号", ui::KeyboardType::NumbersAndPunctuation);
    postCodeTF = addRow(3 * kNewAddressRowHeight, "请输入邮编", ui::KeyboardType::NumberPad);
    postCodeTF->setTag(kPostCodeTag);
    addRegionRow(4 * kNewAddressRowHeight);
    const double width = bounds.width();
    addressTT =
        ui::make<ui::TextField>(ui::Rect{13, 5 * kNewAddressRowHeight + 5, width - 15, kNewAddressRowHeight});
    addressTT->placeholder = "详细地址";
    addressTT->font = ui::Font::systemFont(14);
    addressTT->returnKeyType = ui::ReturnKeyType::Done;
    addressTT->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    addressTT->setDelegate(std::static_pointer_cast<NewAddressViewController>(self()));
    scroll->addSubview(addressTT);
    addHairline(addressTT->frame().maxY(), 0.3);
    scroll->adjustOffsetToIdealIfNeeded();
}

std::shared_ptr<ui::TextField> NewAddressViewController::addRow(double y, const std::string& placeholder,
                                                                ui::KeyboardType keyboard) {
    const double width = view()->bounds().width();
    auto field = ui::make<ui::TextField>(ui::Rect{15, y, width - 15, kNewAddressRowHeight});
    field->setBackgroundColor(ui::Color::whiteColor());
    field->placeholder = placeholder;
    field->font = ui::Font::systemFont(14);
    field->keyboardType = keyboard;
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    field->setDelegate(std::static_pointer_cast<NewAddressViewController>(self()));
    scroll->addSubview(field);
    // The line lies 43 below the top of the row and is added after the field, whose white
    // background would otherwise cover it. The row that starts at 44 thus gets its line at 87.
    addHairline(y + kNewAddressRowHeight - 1, 0.3);
    return field;
}

// "(" province ")省 (" city ")市" on one line.
void NewAddressViewController::addRegionRow(double y) {
    const double width = view()->bounds().width();
    scroll->addSubview(regionText(ui::Rect{15, y + 15, 14, 14}, "("));
    // For a width of 320 the province field covers 25 to 160, the text between the fields 150 to
    // 180, and the city field 190 to 305.
    provinceTF = ui::make<ui::TextField>(ui::Rect{25, y, width / 2 - 25, kNewAddressRowHeight});
    auto provinceText =
        regionText(ui::Rect{provinceTF->frame().maxX() - 10, y, 30, kNewAddressRowHeight}, ")省 (");
    const double cityX = provinceText->frame().maxX() + 10;
    cityTF = ui::make<ui::TextField>(ui::Rect{cityX, y, width - 15 - cityX, kNewAddressRowHeight});
    for (const auto& field : {provinceTF, cityTF}) {
        field->setBackgroundColor(ui::Color::whiteColor());
        field->placeholder = "";
        field->font = ui::Font::systemFont(14);
        field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
        field->setDelegate(std::static_pointer_cast<NewAddressViewController>(self()));
        scroll->addSubview(field);
    }
    // These texts overlap the fields by 10, so they are added after them; otherwise the white
    // field backgrounds would hide the overlap.
    scroll->addSubview(provinceText);
    scroll->addSubview(regionText(ui::Rect{cityTF->frame().maxX() - 10, y, 20, kNewAddressRowHeight}, ")市"));
    addHairline(y + kNewAddressRowHeight - 1, 0.3);
}

void NewAddressViewController::addHairline(double y, double height) {
    auto line = ui::make<ui::View>(ui::Rect{0, y, view()->bounds().width(), height});
    line->setBackgroundColor(ui::Color::lightGray());
    scroll->addSubview(line);
}

void NewAddressViewController::touchesBegan(const ui::Touch& touch) {
    BaseViewController::touchesBegan(touch);
    // Ends editing in whichever field is active, a way to close the keyboard that needs no Return
    // key.
    view()->endEditing(true);
}

bool NewAddressViewController::textFieldShouldReturn(ui::TextField& field) {
    field.resignFirstResponder();
    return true;
}

std::optional<nlohmann::json> NewAddressViewController::checkedBody() {
    // The chain stops at the first problem, so the customer sees one message at a time. Province
    // and city are tested last, although the form shows them above the detailed address. The
    // postal code is tested only for being empty, while phone and identity number go through their
    // own format checks.
    const char* problem = nullptr;
    if (UntitlyFile::isEmpty(nameTF->text()))
        problem = "收货人不能为空！";
    else if (!UntitlyFile::isMobileNumber(phoneTF->text()))
        problem = "输入的号码非法！";
    else if (!UntitlyFile::validateIdentityCard(cardNumTF->text()))
        problem = "输入的身份证号非法！";
    else if (postCodeTF->text().empty())
        problem = "邮编不能为空！";
    else if (addressTT->text().empty())
        problem = "地址不能为空！";
    else if (provinceTF->text().empty())
        problem = "省份不能为空！";
    else if (cityTF->text().empty())
        problem = "市区不能为空！";
    if (problem) {
        UntitlyFile::showTosta(problem, kNewAddressToastSeconds);
        return std::nullopt;
    }
    // The three address parts are joined without a separator and without the 省 and 市 that the form
    // shows as labels: "广东", "深圳" and "南山路1号" are sent as "广东深圳南山路1号".
    return nlohmann::json{{"name", nameTF->text()},
                          {"phone", phoneTF->text()},
                          {"address", provinceTF->text() + cityTF->text() + addressTT->text()},
                          {"idnumber", cardNumTF->text()},
                          {"postCode", postCodeTF->text()}};
}

void NewAddressViewController::rightbtnPressed() {
    std::optional<nlohmann::json> body = checkedBody();
    // checkedBody has already told the customer what is wrong, so nothing more is shown here.
    if (!body) return;
    std::weak_ptr<NewAddressViewController> weak = std::static_pointer_cast<NewAddressViewController>(self());
    startRequestDatawithPath(kPath, *body, [weak](bool success, const nlohmann::json&) {
        auto screen = weak.lock();
        // After a failure the page stays open with the typed texts, so the customer can save
        // again.
        if (!screen || !success) return;
        UntitlyFile::showTosta("新增地址成功", kNewAddressToastSeconds);
        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
    });
}
