/*
 * Loads the product list, keeps the whole answer in _dataSArr and shows the part that fits the
 * selected segment. A refresh runs requestList, which stores the answer and calls segAction;
 * segAction copies the matching entries into _teamArr and reloads the table, whose callbacks take
 * their rows from _teamArr alone. A change of segment takes the same last step without a new
 * request. Choosing a row leads to the product page, or to the login page when nobody is logged
 * in.
 */
#include "delivery/GetGoldViewController.h"

#include "core/AnswerFields.h"
#include "core/UserInfo.h"
#include "delivery/GetGoldDetialViewController.h"
#include "delivery/GetGoldModel.h"

#include "account/LoginViewController.h"
#include "market/PriceTitleView.h"
#include "platform/kits/ImageLoader.h"
#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"

namespace {

enum CellTag { kPictureTag = 1, kGetGoldNameTag = 2, kDesTag = 3, kGetGoldWeightTag = 4 };

std::shared_ptr<ui::Label> getGoldCellLabel(const ui::Rect& frame, int tag, double size, bool grey) {
    auto label = ui::make<ui::Label>(frame);
    label->setTag(tag);
    label->setFont(ui::Font::systemFont(size));
    if (grey) label->setTextColor(ui::Color::darkGray());
    return label;
}

} // namespace

void GetGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    initUI();
    initNav();
}

void GetGoldViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (_titleView) _titleView->addPriceLabel();
}

void GetGoldViewController::initUI() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    // The hairline ends at 49.6 + 0.4 = 50, just where the table starts.
    auto line = ui::make<ui::View>(ui::Rect{0, 49.6, frame.width(), 0.4});
    line->setBackgroundColor(ui::Color::black());
    view()->addSubview(line);

    _segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"标准金", "文化金", "其它"},
                                             ui::Rect{20, 10, frame.width() - 40, 30});
    _segCtr->setTintColor(ui::Color::rgb(52, 49, 80));
    _segCtr->setSelectedSegmentIndex(0);
    _segCtr->addTarget(ui::ControlEvent::ValueChanged, bindAction(&GetGoldViewController::segAction));
    view()->addSubview(_segCtr);

    m_getGoldTableView = ui::make<ui::TableView>(ui::Rect{0, 50, frame.width(), frame.height() - 49 - 44});
    auto me = std::static_pointer_cast<GetGoldViewController>(self());
    m_getGoldTableView->setDataSource(me);
    m_getGoldTableView->setDelegate(me);
    m_getGoldTableView->setTableFooterView(ui::make<ui::View>());
    m_getGoldTableView->showsHorizontalScrollIndicator = false;
    m_getGoldTableView->showsVerticalScrollIndicator = false;
    view()->addSubview(m_getGoldTableView);

    _header =
        kits::RefreshHeader::attach(m_getGoldTableView, bindAction(&GetGoldViewController::requestList));
    // _header must be assigned before the refresh begins, since the answer's callback ends the
    // refresh through it. No other call here asks for the first list.
    _header->beginRefreshing();
}

// The tab root shows the price in its title and no bar buttons.
void GetGoldViewController::initNav() {
    _titleView = PriceTitleView::installIn(*this);
}

void GetGoldViewController::requestList() {
    std::weak_ptr<GetGoldViewController> weak = std::static_pointer_cast<GetGoldViewController>(self());
    startRequestDatawithPath(kPath, nlohmann::json::object(),
                             [weak](bool success, const nlohmann::json& data) {
                                 auto screen = weak.lock();
                                 if (!screen) return;
                                 // The refresh ends before the result is looked at, so the header
                                 // also stops after a failed request. The list already shown then
                                 // stays as it was.
                                 screen->_header->endRefreshing();
                                 if (!success) return;
                                 screen->_dataSArr = AnswerFields::list(data, "list");
                                 screen->segAction();
                             });
}

// The numbers do not follow the order of the segments: 0 gives "2" and 1 gives "1". Any other
// index, a negative one included, gives "3".
std::string GetGoldViewController::productTypeForSegment(int segment) {
    if (segment == 0) return "2";
    if (segment == 1) return "1";
    return "3";
}

// Filters by exact text, so an entry whose type is none of "1", "2" and "3" appears under no
// segment. The reload has to come last, because the row count and the cells are read from
// _teamArr.
void GetGoldViewController::segAction() {
    const std::string wanted = productTypeForSegment(_segCtr->selectedSegmentIndex());
    _teamArr = nlohmann::json::array();
    for (const auto& entry : _dataSArr)
        if (AnswerFields::text(entry, "productType") == wanted) _teamArr.push_back(entry);
    m_getGoldTableView->reloadData();
}

int GetGoldViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(_teamArr.size());
}

double GetGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kRowHeight;
}

std::shared_ptr<ui::TableViewCell> GetGoldViewController::makeCell() {
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, kCellIdentifier);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->accessoryType = ui::TableViewCellAccessoryType::DisclosureIndicator;
    // In a row of 80 the picture, 50 high at 15, leaves 15 above and below. The texts start at 95,
    // which is 10 to the right of the picture's edge at 85.
    auto picture = ui::make<ui::ImageView>(ui::Rect{10, 15, 75, 50});
    picture->setTag(kPictureTag);
    picture->layer().cornerRadius = 4;
    picture->setClipsToBounds(true);
    cell->contentView()->addSubview(picture);
    cell->contentView()->addSubview(
        getGoldCellLabel(ui::Rect{95, 10, width - 135, 15}, kGetGoldNameTag, 14, false));
    cell->contentView()->addSubview(getGoldCellLabel(ui::Rect{95, 30, width - 135, 15}, kDesTag, 15, true));
    cell->contentView()->addSubview(getGoldCellLabel(ui::Rect{95, 50, 200, 15}, kGetGoldWeightTag, 15, true));
    return cell;
}

std::shared_ptr<ui::TableViewCell> GetGoldViewController::cellForRow(ui::TableView& tableView,
                                                                     const ui::IndexPath& indexPath) {
    // A reused cell still holds another row's content, so the picture and the three texts are set
    // each time. The casts below are unchecked: each tag has to belong to the type of view that
    // makeCell gave it.
    auto cell = tableView.dequeueReusableCell(kCellIdentifier);
    if (!cell) cell = makeCell();
    auto model = GetGoldModel::initWithDic(_teamArr.at(static_cast<std::size_t>(indexPath.row)));
    auto content = cell->contentView();
    auto picture = std::static_pointer_cast<ui::ImageView>(content->viewWithTag(kPictureTag));
    kits::ImageLoader::shared().setImage(picture, model->pic, ui::Image::named("pic_default"));
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kGetGoldNameTag))->setText(model->name);
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kDesTag))->setText(model->des);
    std::static_pointer_cast<ui::Label>(content->viewWithTag(kGetGoldWeightTag))
        ->setText(model->value + "克");
    return cell;
}

void GetGoldViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto index = static_cast<std::size_t>(indexPath.row);
    // A row outside the list is ignored; a negative one turns into a huge index through the cast
    // and is caught by the same test.
    if (index >= _teamArr.size()) return;
    if (!UserInfo::shared().m_isLogin) {
        gotoLoginVC();
        return;
    }
    auto detail = ui::make<GetGoldDetialViewController>();
    // gId has to be set before the push, because the product page sends its request with it as
    // soon as it loads.
    detail->gId = AnswerFields::text(_teamArr[index], "id");
    detail->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(detail, true);
}

void GetGoldViewController::gotoLoginVC() {
    auto login = ui::make<LoginViewController>();
    login->hidesBottomBarWhenPushed = true;
    if (auto navigation = navigationController()) navigation->pushViewController(login, true);
}
