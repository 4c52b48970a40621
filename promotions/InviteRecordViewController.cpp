/*
 * Builds a one-table screen of invitation records under a fixed note and fills it from the
 * gateway. viewDidLoad creates the table, attaches the refresh header and sends the first request,
 * in that order, because the header needs the table and the answer touches both. getData serves
 * the first load and the pull to refresh alike: it replaces m_recordList and reloads, after which
 * the table asks numberOfRows and cellForRow, which read that same list.
 */
#include "promotions/InviteRecordViewController.h"

#include "core/AnswerFields.h"

#include "platform/kits/RefreshHeader.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

namespace {

using nlohmann::json;

// cellForRow finds the labels of a reused cell again by these tags, so they must differ from one
// another within a row.
constexpr int kInviteRecordNameTag = 1;
constexpr int kInviteRecordPhoneTag = 2;
constexpr int kRewardTag = 3;

double inviteRecordFrameWidth() {
    return ui::DeviceProfile::current().applicationFrame().width();
}

std::shared_ptr<ui::Label> inviteRecordRowLabel(const ui::Rect& frame, double size, const ui::Color& colour,
                                                int tag) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(colour);
    label->setTag(tag);
    return label;
}

// The note starts at 35, past the icon that ends at 25, and its width of 40 less than the frame
// leaves 5 free at the right: on a width of 375 it runs from 35 to 370.
std::shared_ptr<ui::View> noteHeader() {
    const double width = inviteRecordFrameWidth();
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, 30});
    header->setBackgroundColor(ui::Color::rgb(255, 250, 237));
    auto icon = ui::make<ui::ImageView>(ui::Rect{10, 8, 15, 15});
    icon->setImage(ui::Image::named("邀请历史"));
    header->addSubview(icon);
    auto note = ui::make<ui::Label>(ui::Rect{35, 6, width - 40, 18});
    note->setFont(ui::Font::systemFont(13));
    note->setTextColor(ui::Color::rgb(234, 110, 9));
    note->setText("需要被邀请方完成首次交易后才能获得奖励哦～");
    header->addSubview(note);
    return header;
}

} // namespace

void InviteRecordViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("邀请历史");
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    m_tableView = ui::make<ui::TableView>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    m_tableView->setDataSource(std::static_pointer_cast<InviteRecordViewController>(self()));
    m_tableView->setDelegate(std::static_pointer_cast<InviteRecordViewController>(self()));
    m_tableView->showsHorizontalScrollIndicator = false;
    m_tableView->showsVerticalScrollIndicator = false;
    m_tableView->setBackgroundColor(ui::Color::clear());
    setExtraCellLineHidden(m_tableView);
    m_tableView->setTableHeaderView(noteHeader());
    view()->addSubview(m_tableView);
    addHeader();
    getData();
}

void InviteRecordViewController::addHeader() {
    m_header = kits::RefreshHeader::attach(m_tableView, bindAction(&InviteRecordViewController::getData));
}

void InviteRecordViewController::getData() {
    // The callback holds a weak reference, so an answer that arrives after the screen is gone
    // finds nothing to lock and is dropped.
    std::weak_ptr<InviteRecordViewController> weak =
        std::static_pointer_cast<InviteRecordViewController>(self());
    startRequestDatawithPathNoHUD("person/invateFriendList", json::object(),
                                  [weak](bool success, const json& data) {
                                      auto me = weak.lock();
                                      if (!me) return;
                                      // A failed request leaves the previous list and its rows in
                                      // place.
                                      if (success) {
                                          me->m_recordList = AnswerFields::list(data, "list");
                                          me->m_tableView->reloadData();
                                      }
                                      // Runs after a failure too, otherwise the pull indicator
                                      // would stay open with no request behind it.
                                      if (me->m_header) me->m_header->endRefreshing();
                                  });
}

int InviteRecordViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_recordList.size());
}

double InviteRecordViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    // Has to hold the labels cellForRow places: the lowest one ends at 37 + 20 = 57.
    return 70;
}

std::shared_ptr<ui::TableViewCell> InviteRecordViewController::cellForRow(ui::TableView& tableView,
                                                                          const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("LifeTableViewCell");
    // The labels are added once, when the cell is created; adding them on reuse would stack new
    // ones over the old.
    if (!cell) {
        cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "LifeTableViewCell");
        cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
        cell->setBackgroundColor(ui::Color::whiteColor());
        cell->contentView()->addSubview(
            inviteRecordRowLabel({15, 10, 200, 19}, 18, ui::Color::darkGray(), kInviteRecordNameTag));
        cell->contentView()->addSubview(
            inviteRecordRowLabel({15, 37, 120, 20}, 17, ui::Color::darkGray(), kInviteRecordPhoneTag));
        // Keeps a right margin of 20: on a width of 375 the label runs from 205 to 355.
        auto reward = inviteRecordRowLabel({inviteRecordFrameWidth() - 170, 37, 150, 18}, 17,
                                           ui::Color::black(), kRewardTag);
        reward->setTextAlignment(ui::TextAlignment::Right);
        cell->contentView()->addSubview(reward);
    }
    const auto row = static_cast<size_t>(indexPath.row);
    // The bound is checked first because indexing a non-const json array past its end would grow
    // it with nulls. A row outside the list shows the empty object's texts instead.
    const json& entry = row < m_recordList.size() ? m_recordList[row] : AnswerFields::emptyObject();
    auto& content = *cell->contentView();
    // The three texts are set on every call, since a reused cell still carries those of another
    // row. A missing name becomes "无"; phone and value have no such substitute.
    const std::string name = AnswerFields::text(entry, "name");
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kInviteRecordNameTag))
        ->setText(AnswerFields::has(entry, "name") ? name : "无");
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kInviteRecordPhoneTag))
        ->setText(AnswerFields::text(entry, "phone"));
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kRewardTag))
        ->setText(AnswerFields::text(entry, "value"));
    return cell;
}

void InviteRecordViewController::didSelectRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    tableView.deselectRow(indexPath, true);
}
