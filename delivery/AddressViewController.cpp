/*
 * Lists the user's addresses, requesting page 1 when the screen appears or the header is pulled.
 * Row height depends on whether the address needs more than one line, and `heightForRow` and
 * `cellForRow` share that test. A tapped row goes to the delegate as a model when `chooseAddress`
 * is set; otherwise it opens in the detail screen.
 */
#include "delivery/AddressViewController.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"
#include "core/StringExtension.h"
#include "delivery/AddressCell.h"
#include "delivery/AddressDetailViewController.h"
#include "delivery/AddressModel.h"
#include "delivery/NewAddressViewController.h"

#include "account/OrangeBarButton.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kAddressOneLine = 21;

double addressScreenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

} // namespace

void AddressViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUI();
}

void AddressViewController::initUI() {
    setTitle("我的地址");
    navigationItem().setRightBarButtonItem(
        OrangeBarButton::make("新增", bindAction(&AddressViewController::rightbtnPressed)));
    addListTable(view()->bounds().height() - 49);
    // Needs the table that `addListTable` sets up, so it comes second.
    header = kits::RefreshHeader::attach(tableView, bindAction(&AddressViewController::requestList));
}

void AddressViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Runs on each appearance, so additions, edits and deletions made on pushed screens show on
    // return.
    requestList();
}

void AddressViewController::requestList() {
    loadFirstPage(kPath, {{"page", 1}});
}

void AddressViewController::rightbtnPressed() {
    pushHidingTabBar(ui::make<NewAddressViewController>());
}

bool AddressViewController::isTall(const std::string& address) {
    // Font and width must match the address label's (14 points, screen width less 30), or the row
    // height won't fit the text drawn.
    return StringExtension::sizeWithFont(address, ui::Font::systemFont(14), addressScreenWidth() - 30)
               .height > kAddressOneLine;
}

double AddressViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    const nlohmann::json& entry = ListTable::row(dataSArr, indexPath.row);
    return isTall(AnswerFields::text(entry, "address")) ? kTallRowHeight : kRowHeight;
}

std::shared_ptr<ui::TableViewCell> AddressViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    const double width = addressScreenWidth();
    auto cell =
        std::dynamic_pointer_cast<AddressCell>(table.dequeueReusableCell(AddressCell::kReuseIdentifier));
    // The separator and address label are added to new cells only; a reused cell already has them,
    // and they are found by tag below.
    if (!cell) {
        cell = ui::make<AddressCell>();
        cell->setBackgroundColor(ui::Color::whiteColor());
        ListTable::addSeparator(*cell, width, cell->frame().height() - 1)->setTag(kSeparatorTag);
        auto label = ui::make<ui::Label>(ui::Rect{15, 37, width - 30, 17});
        label->setFont(ui::Font::systemFont(14));
        label->setNumberOfLines(0);
        label->setTag(kAddressLabelTag);
        cell->contentView()->addSubview(label);
    }
    auto model = AddressModel::initWithDic(dataSArr.at(static_cast<std::size_t>(indexPath.row)));
    auto label = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(kAddressLabelTag));
    label->setText(model->address);
    if (auto name = cell->name.lock()) name->setText(model->name);
    if (auto phone = cell->phone.lock()) phone->setText(model->phone);
    const bool tall = isTall(model->address);
    const double height = tall ? kTallRowHeight : kRowHeight;
    // Set on every use, because a reused cell may have had the other height. A tall row's label
    // runs from 37 to 92, a short one's from 37 to 54.
    cell->setFrame({0, 0, width, height});
    cell->contentView()->viewWithTag(kSeparatorTag)->setFrame({0, height - 1, width, 1});
    label->setFrame({15, 37, width - 30, tall ? 55.0 : 17.0});
    return cell;
}

void AddressViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    // Guards the index before the unchecked `[]` access below.
    if (!ListTable::contains(dataSArr, indexPath.row)) return;
    const nlohmann::json& entry = dataSArr[static_cast<std::size_t>(indexPath.row)];
    if (chooseAddress) {
        // Without a delegate the tap does nothing more, and the screen stays.
        auto target = delegate.lock();
        if (!target) return;
        target->selectAddressWithModel(AddressModel::initWithDic(entry));
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    auto detail = ui::make<AddressDetailViewController>();
    // Copies the entry, so reloading the list doesn't change what the detail screen shows.
    detail->detailDic = entry;
    pushHidingTabBar(detail);
}
