#include "delivery/AddressViewController.h"

#include "core/AnswerFields.h"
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

constexpr double kOneLine = 21;

double screenWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

} // namespace

void AddressViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUI();
}

void AddressViewController::initUI() {
    setTitle("我的地址");
    std::weak_ptr<AddressViewController> weak = std::static_pointer_cast<AddressViewController>(self());
    navigationItem().setRightBarButtonItem(OrangeBarButton::make("新增", [weak] {
        if (auto screen = weak.lock()) screen->rightbtnPressed();
    }));
    const ui::Rect bounds = view()->bounds();
    tableView = ui::make<ui::TableView>(ui::Rect{0, 0, bounds.width(), bounds.height() - 49});
    tableView->setBackgroundColor(ui::Color::clear());
    tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    tableView->setTableFooterView(ui::make<ui::View>());
    auto me = std::static_pointer_cast<AddressViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);
    header = kits::RefreshHeader::attach(tableView, [weak] {
        if (auto screen = weak.lock()) screen->requestList();
    });
}

void AddressViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    requestList();
}

AddressViewController::~AddressViewController() {
    if (header) header->removeFromScrollView();
}

void AddressViewController::requestList() {
    std::weak_ptr<AddressViewController> weak = std::static_pointer_cast<AddressViewController>(self());
    startRequestDatawithPath(kPath, {{"page", 1}}, [weak](bool success, const nlohmann::json& data) {
        auto screen = weak.lock();
        if (!screen) return;
        screen->header->endRefreshing();
        if (!success) return;
        screen->dataSArr = AnswerFields::list(data, "list");
        screen->tableView->reloadData();
    });
}

void AddressViewController::rightbtnPressed() {
    auto form = ui::make<NewAddressViewController>();
    form->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(form, true);
}

bool AddressViewController::isTall(const std::string& address) {
    return StringExtension::sizeWithFont(address, ui::Font::systemFont(14), screenWidth() - 30).height >
           kOneLine;
}

int AddressViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(dataSArr.size());
}

double AddressViewController::heightForRow(ui::TableView&, const ui::IndexPath& indexPath) {
    const auto& entry = dataSArr.at(static_cast<std::size_t>(indexPath.row));
    return isTall(AnswerFields::text(entry, "address")) ? kTallRowHeight : kRowHeight;
}

std::shared_ptr<ui::TableViewCell> AddressViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& indexPath) {
    const double width = screenWidth();
    auto cell =
        std::dynamic_pointer_cast<AddressCell>(table.dequeueReusableCell(AddressCell::kReuseIdentifier));
    if (!cell) {
        cell = ui::make<AddressCell>();
        cell->setBackgroundColor(ui::Color::whiteColor());
        auto separator = ui::make<ui::ImageView>(ui::Rect{0, cell->frame().height() - 1, width, 1});
        separator->setBackgroundColor(ui::Color::rgb(232, 232, 232));
        separator->setTag(kSeparatorTag);
        cell->contentView()->addSubview(separator);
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
    cell->setFrame({0, 0, width, height});
    cell->contentView()->viewWithTag(kSeparatorTag)->setFrame({0, height - 1, width, 1});
    label->setFrame({15, 37, width - 30, tall ? 55.0 : 17.0});
    return cell;
}

void AddressViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.row);
    if (index >= dataSArr.size()) return;
    if (chooseAddress) {
        auto target = delegate.lock();
        if (!target) return;
        target->selectAddressWithModel(AddressModel::initWithDic(dataSArr[index]));
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    auto detail = ui::make<AddressDetailViewController>();
    detail->detailDic = dataSArr[index];
    detail->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}
