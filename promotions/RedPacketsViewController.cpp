#include "promotions/RedPacketsViewController.h"

#include "core/AnswerFields.h"
#include "core/UntitlyFile.h"
#include "core/UserInfo.h"
#include "promotions/InviteFriendsViewController.h"
#include "promotions/PacketShare.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

namespace {

using nlohmann::json;

constexpr int kTitleTag = 1;
constexpr int kContentTag = 2;
constexpr int kClaimTag = 3;

} // namespace

void RedPacketsViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("发红包");
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    m_tableView->setDataSource(std::static_pointer_cast<RedPacketsViewController>(self()));
    m_tableView->setDelegate(std::static_pointer_cast<RedPacketsViewController>(self()));
    m_tableView->showsHorizontalScrollIndicator = false;
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->setBackgroundColor(ui::Color::clear());
    setExtraCellLineHidden(m_tableView);
    view()->addSubview(m_tableView);
    addHeader();
    getData();
}

void RedPacketsViewController::addHeader() {
    m_header = kits::RefreshHeader::attach(m_tableView, bindAction(&RedPacketsViewController::getData));
}

void RedPacketsViewController::getData() {
    std::weak_ptr<RedPacketsViewController> weak = std::static_pointer_cast<RedPacketsViewController>(self());
    startRequestDatawithPathNoHUD("customer/getRedPacketList", {{"page", "1"}},
                                  [weak](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me) return;
                                      if (success) {
                                          me->m_redPackstList.clear();
                                          for (const json& entry : AnswerFields::list(data, "list"))
                                              me->m_redPackstList.emplace_back(entry);
                                          me->m_tableView->reloadData();
                                      }
                                      if (me->m_header) me->m_header->endRefreshing();
                                  });
}

void RedPacketsViewController::rightbtnPressed() {
    auto invite = ui::make<InviteFriendsViewController>();
    invite->m_type = "1";
    if (auto navigation = navigationController()) navigation->pushViewController(invite, true);
}

int RedPacketsViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_redPackstList.size());
}

double RedPacketsViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return 100;
}

std::shared_ptr<ui::TableViewCell> RedPacketsViewController::cellForRow(ui::TableView& tableView,
                                                                        const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("LifeTableViewCell");
    if (!cell) {
        const double width = ui::DeviceProfile::current().applicationFrame().width();
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "LifeTableViewCell");
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->setBackgroundColor(ui::Color::clear());
        auto background = ui::make<ui::ImageView>(ui::Rect{10, 10, width - 16, 90});
        background->setImage(ui::Image::named("红包背景"));
        background->setUserInteractionEnabled(true);
        auto title = ui::make<ui::Label>(ui::Rect{30, 20, 200, 19});
        title->setFont(ui::Font::systemFont(18));
        title->setTag(kTitleTag);
        auto content = ui::make<ui::Label>(ui::Rect{30, 45, 190, 32});
        content->setFont(ui::Font::systemFont(14));
        content->setTextColor(ui::Color::lightGray());
        content->setNumberOfLines(0);
        content->setLineBreakMode(ui::LineBreakMode::CharWrap);
        content->setTag(kContentTag);
        auto claim = ui::make<ui::Button>(ui::ButtonType::Custom,
                                          ui::Rect{background->frame().width() - 40, 0, 40, 40});
        claim->setBackgroundImage(ui::Image::named("领取红包"));
        claim->setTag(kClaimTag);
        // The button is its own sender; the action lives in it, so the reference never outlives it.
        claim->addTarget(ui::ControlEvent::TouchUpInside,
                         bindAction(&RedPacketsViewController::getBtnPressed, std::ref(*claim)));
        background->addSubview(claim);
        cell->contentView()->addSubview(background);
        cell->contentView()->addSubview(title);
        cell->contentView()->addSubview(content);
    }
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= m_redPackstList.size()) return cell;
    const CouponOffer& offer = m_redPackstList[row];
    auto& content = *cell->contentView();
    content.viewWithTag(kClaimTag)->setHidden(indexPath.row == 0);
    auto text = std::static_pointer_cast<ui::Label>(content.viewWithTag(kContentTag));
    text->setFrame({30, 45, 190, 32});
    text->setText(offer.content);
    text->sizeToFit();
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kTitleTag))->setText(offer.title);
    return cell;
}

void RedPacketsViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
    const auto row = static_cast<size_t>(indexPath.row);
    if (row >= m_redPackstList.size()) return;
    const CouponOffer& offer = m_redPackstList[row];
    if (row == 0) {
        auto invite = ui::make<InviteFriendsViewController>();
        invite->m_type = "1";
        invite->m_id = offer.id;
        if (auto navigation = navigationController()) navigation->pushViewController(invite, true);
        return;
    }
    PacketShare::toWeChatFriend(offer.content, offer.url, offer.title);
}

void RedPacketsViewController::getBtnPressed(ui::Button& button) {
    for (ui::View* v = button.superviewPointer(); v; v = v->superviewPointer()) {
        if (!dynamic_cast<ui::TableViewCell*>(v)) continue;
        auto indexPath = m_tableView->indexPathForRowAt(v->frame().center());
        if (!indexPath || static_cast<size_t>(indexPath->row) >= m_redPackstList.size()) return;
        const CouponOffer& offer = m_redPackstList[static_cast<size_t>(indexPath->row)];
        startRequestDatawithPathNoHUD("customer/sureRedPacket",
                                      {{"couponId", offer.id}, {"phone", UserInfo::shared().m_phone}},
                                      [](bool success, const json&) {
                                          if (success) UntitlyFile::showTosta("领取成功", 1.0);
                                      });
        return;
    }
}
