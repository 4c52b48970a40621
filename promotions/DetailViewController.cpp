/*
 * Shows one sending as a coloured header above a table of claims. The header is built once, when
 * the view loads, from the values the opener has set, while the claims are requested at every
 * appearance. The answer replaces m_redPackstList and reloads the table, which then asks this
 * controller for its row count, heights and cells. Cells are built empty by claimCell and filled
 * in cellForRow, the two meeting only through the view tags.
 */
#include "promotions/DetailViewController.h"

#include "core/AnswerFields.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextMeasurer.h"

namespace {

using nlohmann::json;

// These tags are the contract between claimCell, which sets them, and cellForRow, which looks the
// views up and uses the results without a null check. A tag changed or dropped on one side breaks
// the other.
constexpr int kDetailPhoneTag = 100;
constexpr int kDetailGramsTag = 200;
constexpr int kDetailTimeTag = 300;
constexpr int kBestImageTag = 400;
constexpr int kBestTag = 500;

ui::Size detailScreenSize() {
    return ui::DeviceProfile::current().screenBounds().size;
}

std::shared_ptr<ui::Label> detailLabel(const ui::Rect& frame, double size, int tag) {
    auto label = ui::make<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setAdjustsFontSizeToFitWidth(true);
    label->setTag(tag);
    return label;
}

// Builds a cell without any claim data, so that it can be reused for any row.
std::shared_ptr<ui::TableViewCell> claimCell() {
    const double width = detailScreenSize().width;
    // Only the font sizes scale with the screen; the frames use fixed points. At a width of 375
    // the factor is 1 and the phone text is 20 points, at 414 it is 1.104 and about 22 points.
    const double s = width / 375;
    auto cell = ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "cellId");
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->setBackgroundColor(ui::Color::clear());
    auto& content = *cell->contentView();
    content.addSubview(detailLabel({20, 15, 150, 35}, 20 * s, kDetailPhoneTag));
    auto grams = detailLabel({width - 130, 15, 105, 35}, 20 * s, kDetailGramsTag);
    grams->setTextAlignment(ui::TextAlignment::Right);
    content.addSubview(grams);
    auto time = detailLabel({20, 50, 150, 35}, 18 * s, kDetailTimeTag);
    time->setTextColor(ui::Color{0.65, 0.65, 0.65});
    content.addSubview(time);
    // The picture and its caption touch: at a width of 375 the picture spans 245 to 270 and the
    // caption starts at 375 - 105 = 270.
    auto bestImage = ui::make<ui::ImageView>(ui::Rect{width - 130, 50, 25, 25});
    bestImage->setImage(ui::Image::named("ico-best@2x.png"));
    bestImage->setTag(kBestImageTag);
    content.addSubview(bestImage);
    auto best = ui::make<ui::Label>(ui::Rect{width - 105, 50, 80, 25});
    best->setTextColor(ui::Color{1.0, 0.73, 0.18});
    best->setTag(kBestTag);
    content.addSubview(best);
    return cell;
}

} // namespace

void DetailViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    // Reads typeData and weightNumber, so both must be set before the view loads; later changes do
    // not reach the header.
    _initSubViews();
    setTitle("红包详情");
    view()->setBackgroundColor(ui::Color{1.0, 0.98, 0.96});
}

void DetailViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    // Asking at each appearance, not once at load, refreshes the claims when the user comes back
    // to this screen.
    loadData();
}

void DetailViewController::_initSubViews() {
    const ui::Size size = detailScreenSize();
    auto header = ui::make<ui::View>(ui::Rect{0, 0, size.width, 150});
    if (auto pattern = ui::Image::named("bg-xiangqing"))
        header->setBackgroundColor(ui::Color::pattern(pattern));
    auto kind = ui::make<ui::Label>(ui::Rect{50, 30, size.width - 100, 40});
    kind->setFont(ui::Font::systemFont(22));
    kind->setTextColor(ui::Color::whiteColor());
    kind->setTextAlignment(ui::TextAlignment::Center);
    // Any value other than "1", an empty one included, is shown as "拼手气红包".
    kind->setText(typeData == "1" ? "普通红包" : "拼手气红包");
    header->addSubview(kind);
    auto grams = ui::make<ui::Label>();
    grams->setFont(ui::Font::systemFont(40));
    grams->setTextColor(ui::Color::whiteColor());
    grams->setTextAlignment(ui::TextAlignment::Right);
    grams->setText(weightNumber);
    // The label is made exactly as wide as its text so that the unit can follow directly after the
    // number.
    const ui::Size measured = ui::TextMeasurer::measure(weightNumber, ui::Font::systemFont(40));
    grams->setFrame({50, kind->frame().maxY(), measured.width, measured.height});
    // Centring replaces the provisional x of 50 and keeps the y. On a 375 wide screen a number
    // measuring 60 spans 157.5 to 217.5, so the unit label starts at 217.5.
    grams->setCenter({size.width / 2, grams->center().y});
    header->addSubview(grams);
    auto unit = ui::make<ui::Label>(ui::Rect{grams->frame().maxX(), kind->frame().maxY() + 10,
                                             kind->frame().width() - grams->frame().width(), 40});
    unit->setText("克");
    unit->setTextColor(ui::Color::whiteColor());
    unit->setFont(ui::Font::systemFont(20));
    header->addSubview(unit);
    view()->addSubview(header);

    // The table starts where the 150 high header ends; on a 667 high screen it gets 667 - 150 - 64
    // = 453 points.
    auto table = ui::make<ui::TableView>(ui::Rect{0, 150, size.width, size.height - 150 - 64});
    table->setBackgroundColor(ui::Color::clear());
    table->setTableFooterView(ui::make<ui::View>());
    table->setTag(kTableTag);
    table->setDataSource(std::static_pointer_cast<DetailViewController>(self()));
    table->setDelegate(std::static_pointer_cast<DetailViewController>(self()));
    view()->addSubview(table);
}

void DetailViewController::loadData() {
    // The callback holds the controller weakly, so a pending request does not keep a closed screen
    // alive, and an answer arriving after that is dropped.
    std::weak_ptr<DetailViewController> weak = std::static_pointer_cast<DetailViewController>(self());
    startRequestDatawithPath(
        "redEnvelope/findMySendRedEnvelopeDetail", {{"redEnvelopeId", detailId}},
        [weak](bool success, const json& data) {
            auto me = weak.lock();
            if (!me) return;
            // A failed request leaves the earlier rows in place; the table is reloaded either way.
            if (success) me->m_redPackstList = AnswerFields::list(data, "data");
            if (auto table = std::dynamic_pointer_cast<ui::TableView>(me->view()->viewWithTag(kTableTag)))
                table->reloadData();
        });
}

int DetailViewController::numberOfRows(ui::TableView&, int) {
    return static_cast<int>(m_redPackstList.size());
}

double DetailViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    // The lowest labels of claimCell end at 50 + 35 = 85, which leaves 15 points below them, as
    // much as above the first line.
    return 100;
}

std::shared_ptr<ui::TableViewCell> DetailViewController::cellForRow(ui::TableView& tableView,
                                                                    const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell("cellId");
    if (!cell) cell = claimCell();
    const auto row = static_cast<size_t>(indexPath.row);
    // A row outside the list, even a negative one, which becomes huge as size_t, reads from an
    // empty object instead of indexing past the end.
    const json& claim = row < m_redPackstList.size() ? m_redPackstList[row] : AnswerFields::emptyObject();
    auto& content = *cell->contentView();
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kDetailPhoneTag))
        ->setText(AnswerFields::text(claim, "phone"));
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kDetailGramsTag))
        ->setText(AnswerFields::text(claim, "get_redenvelope_weight_str") + "克");
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kDetailTimeTag))
        ->setText(AnswerFields::text(claim, "get_redenvelope_time"));
    const bool best = AnswerFields::text(claim, "best") == "1";
    // A reused cell still carries its former row's state, so both outcomes are written each time.
    // The picture is made transparent, not removed, so that its tag can still be found for the
    // next row.
    content.viewWithTag(kBestImageTag)->setAlpha(best ? 1 : 0);
    std::static_pointer_cast<ui::Label>(content.viewWithTag(kBestTag))->setText(best ? "手气最佳" : "");
    return cell;
}
