/*
 * Shows one address in disabled fields and takes it through editing, saving and deletion. The
 * right button's tag holds the state: the first press unlocks the fields, later presses check the
 * texts and send them. Deletion passes through an alert whose answer returns to `alertView`. Both
 * requests carry the id from `detailDic`, and on success they show a toast and pop the screen; on
 * failure their callbacks leave the screen as it is.
 */
#include "delivery/AddressDetailViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"

#include "account/OrangeBarButton.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace {

constexpr double kAddressDetailRowHeight = 44;
// Three 44-point rows take 132, leaving 74 for the address, whose text view runs from 133 to 193.
constexpr double kPanelHeight = 206;
constexpr double kAddressDetailToastSeconds = 1.0;

std::shared_ptr<ui::Label> caption(double y, const std::string& text) {
    auto label = ui::make<ui::Label>(ui::Rect{15, y, 60, kAddressDetailRowHeight});
    label->setText(text);
    label->setTextColor(ui::Color::lightGray());
    label->setFont(ui::Font::systemFont(14));
    return label;
}

} // namespace

std::shared_ptr<AddressDetailViewController> AddressDetailViewController::me() {
    return std::static_pointer_cast<AddressDetailViewController>(self());
}

void AddressDetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("地址详情");
    rightbtn = OrangeBarButton::make("修改", bindAction(&AddressDetailViewController::rightbtnPressed));
    // The tag must start as `kViewTag`, since `rightbtnPressed` treats other values as editing and
    // would go straight to checking and saving.
    rightbtn->tag = kViewTag;
    navigationItem().setRightBarButtonItem(rightbtn);
    initUI();
}

// Reads `detailDic` while building, so the list must set it before the view loads; later changes
// to it don't reach the fields.
void AddressDetailViewController::initUI() {
    const double width = view()->bounds().width();
    auto panel = ui::make<ui::View>(ui::Rect{0, 0, width, kPanelHeight});
    panel->setBackgroundColor(ui::Color::whiteColor());
    // Added first because the captions and fields are siblings laid over it, not its children;
    // added later, the white panel would cover them.
    view()->addSubview(panel);
    nameTF = addFieldRow(0, "收货人", "name");
    phoneTF = addFieldRow(kAddressDetailRowHeight, "手机号码", "phone");
    phoneTF->keyboardType = ui::KeyboardType::PhonePad;
    postCodeTF = addFieldRow(2 * kAddressDetailRowHeight, "邮编", "postCode");
    postCodeTF->keyboardType = ui::KeyboardType::NumberPad;
    view()->addSubview(caption(3 * kAddressDetailRowHeight, "地址"));
    addressTV = ui::make<ui::TextView>(ui::Rect{75, 3 * kAddressDetailRowHeight + 1, width - 90, 60});
    addressTV->font = ui::Font::systemFont(14);
    addressTV->editable = false;
    addressTV->setText(AnswerFields::text(detailDic, "address"));
    view()->addSubview(addressTV);
    for (double y :
         {kAddressDetailRowHeight, 2 * kAddressDetailRowHeight, 3 * kAddressDetailRowHeight, kPanelHeight})
        addLineView({0, y, width, 0.5});

    deleteBtn =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{(width - 165) / 2, kPanelHeight + 30, 165, 30});
    deleteBtn->setTitle("删除地址");
    deleteBtn->titleLabel()->setFont(ui::Font::systemFont(14));
    deleteBtn->setTitleColor(ui::Color::rgb(234, 110, 9));
    deleteBtn->setBackgroundImage(ui::Image::named("预约"));
    deleteBtn->addTarget(ui::ControlEvent::TouchUpInside,
                         bindAction(&AddressDetailViewController::deleteAddress));
    view()->addSubview(deleteBtn);
}

std::shared_ptr<ui::TextField> AddressDetailViewController::addFieldRow(double y, const std::string& text,
                                                                        const std::string& key) {
    view()->addSubview(caption(y, text));
    auto field =
        ui::make<ui::TextField>(ui::Rect{75, y, view()->bounds().width() - 90, kAddressDetailRowHeight});
    field->font = ui::Font::systemFont(14);
    field->clearButtonMode = ui::ClearButtonMode::WhileEditing;
    field->setText(AnswerFields::text(detailDic, key));
    field->setEnabled(false);
    view()->addSubview(field);
    return field;
}

void AddressDetailViewController::rightbtnPressed() {
    if (rightbtn->tag == kViewTag) {
        startEditing();
        return;
    }
    // A failed check leaves the tag at `kEditTag`, so the next press checks and tries again.
    if (std::optional<nlohmann::json> body = checkedBody()) save(*body);
}

void AddressDetailViewController::startEditing() {
    rightbtn->tag = kEditTag;
    // The visible title belongs to a button inside the item's custom view; if that structure
    // differs, the title stays but editing still starts.
    const auto& holder = rightbtn->customView();
    if (holder && !holder->subviews().empty())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(holder->subviews().front()))
            button->setTitle("保存");
    nameTF->setEnabled(true);
    postCodeTF->setEnabled(true);
    phoneTF->setEnabled(true);
    nameTF->becomeFirstResponder();
    deleteBtn->setHidden(true);
    addressTV->editable = true;
}

// The changed address with its postcode, or nothing when a check failed (its toast shown).
std::optional<nlohmann::json> AddressDetailViewController::checkedBody() {
    const char* problem = nullptr;
    // The first failing check wins: with an empty name and a bad phone number, just the name
    // message shows.
    if (UntitlyFile::isEmpty(nameTF->text()))
        problem = "收货人不能为空！";
    else if (!UntitlyFile::isMobileNumber(phoneTF->text()))
        problem = "输入的号码非法！";
    else if (postCodeTF->text().empty())
        problem = "邮编不能为空！";
    else if (addressTV->text().empty())
        problem = "地址不能为空！";
    if (problem) {
        UntitlyFile::showTosta(problem, kAddressDetailToastSeconds);
        return std::nullopt;
    }
    nlohmann::json body{{"name", nameTF->text()},
                        {"phone", phoneTF->text()},
                        {"address", addressTV->text()},
                        {"postCode", postCodeTF->text()}};
    // The id comes from the original entry, as no field edits it.
    body["id"] = addressId();
    return body;
}

void AddressDetailViewController::save(const nlohmann::json& body) {
    // Held weakly so that a pending request doesn't keep a closed screen alive; if the screen has
    // gone, the answer is dropped without toast or pop.
    std::weak_ptr<AddressDetailViewController> weak = me();
    startRequestDatawithPath(kModifyPath, body, [weak](bool success, const nlohmann::json&) {
        auto screen = weak.lock();
        if (!screen || !success) return;
        UntitlyFile::showTosta("地址修改成功！", kAddressDetailToastSeconds);
        // The address list asks for its first page again when it reappears, so the change shows
        // there.
        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
    });
}

void AddressDetailViewController::deleteAddress() {
    // Kept in a member so that `alertView` can tell this alert from others.
    m_deleteAlert = ui::make<ui::AlertView>("友情提示", "您确定删除本地址么？", baseSelf(), "确定",
                                            std::vector<std::string>{"取消"});
    m_deleteAlert->show();
}

void AddressDetailViewController::alertView(ui::AlertView& alert, int buttonIndex) {
    if (&alert != m_deleteAlert.get()) return;
    // Releases this screen's reference, which may be the last, so `alert` must not be used below.
    m_deleteAlert.reset();
    // Index 0 is "确定", the title passed before the list of other buttons.
    if (buttonIndex == 0) deleteConfirmed();
}

// The address's id as the list gave it (a text or a number), "" when it gave none.
nlohmann::json AddressDetailViewController::addressId() const {
    return AnswerFields::has(detailDic, "id") ? AnswerFields::value(detailDic, "id") : nlohmann::json("");
}

void AddressDetailViewController::deleteConfirmed() {
    nlohmann::json body{{"id", addressId()}};
    std::weak_ptr<AddressDetailViewController> weak = me();
    startRequestDatawithPath(kDeletePath, body, [weak](bool success, const nlohmann::json&) {
        auto screen = weak.lock();
        if (!screen || !success) return;
        UntitlyFile::showTosta("地址删除成功！", kAddressDetailToastSeconds);
        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
    });
}

void AddressDetailViewController::touchesBegan(const ui::Touch& touch) {
    BaseViewController::touchesBegan(touch);
    view()->endEditing(true);
}
