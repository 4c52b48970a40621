/*
 * Shows a header and, below it, a table fed from a constant array, with this controller as both
 * data source and delegate. viewDidLoad builds the two views; the table then asks for row count,
 * heights and cells, and reports taps to didSelectRow. No state is kept between calls apart from
 * the table itself.
 */
#include "account/MymessageViewController.h"

#include "account/NicknameViewController.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

constexpr double kMymessageHeaderHeight = 140;
constexpr double kLogoSide = 70;
constexpr double kMymessageRowHeight = 50;
constexpr int kMymessageRows = 4;
// Index of "昵称" in kRowsData. It decides which row opens the form, so it has to follow that entry
// if the rows are reordered.
constexpr int kNicknameRow = 3;

struct SampleRow {
    const char* title;
    const char* value;
};
constexpr SampleRow kRowsData[kMymessageRows] = {
    {"更换头像", ""}, {"真实姓名", "黄金用户"}, {"手机号", "138****0000"}, {"昵称", ""}};

} // namespace

void MymessageViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("我的信息");
    double width = ui::DeviceProfile::current().screenSize.width;
    auto header = ui::make<ui::View>(ui::Rect{0, 0, width, kMymessageHeaderHeight});
    header->setBackgroundColor(ui::Color::pattern(ui::Image::named("dmv_messageImage")));
    // Centred in the header: the top is (140 - 70) / 2 = 35, and with a width of 375 the left edge
    // is 152.5.
    auto logo = ui::make<ui::ImageView>(
        ui::Rect{(width - kLogoSide) / 2, (kMymessageHeaderHeight - kLogoSide) / 2, kLogoSide, kLogoSide});
    logo->setImage(ui::Image::named("dmv_logoImage"));
    // A radius of half the side, 35, turns the square into a circle; the clipping is needed for
    // the image to be cut to it.
    logo->layer().cornerRadius = kLogoSide / 2;
    logo->setClipsToBounds(true);
    header->addSubview(logo);
    view()->addSubview(header);

    // The height of 200 fits exactly four rows of 50, so a change to the row count or row height
    // has to be made here as well.
    tableView = ui::make<ui::TableView>(ui::Rect{0, kMymessageHeaderHeight, width, 200});
    auto me = std::static_pointer_cast<MymessageViewController>(self());
    tableView->setDataSource(me);
    tableView->setDelegate(me);
    view()->addSubview(tableView);
}

int MymessageViewController::numberOfRows(ui::TableView&, int) {
    return kMymessageRows;
}

double MymessageViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return kMymessageRowHeight;
}

// Builds a new cell with its labels on each call, so nothing from an earlier row can remain in it.
std::shared_ptr<ui::TableViewCell> MymessageViewController::cellForRow(ui::TableView& table,
                                                                       const ui::IndexPath& indexPath) {
    // A row number past the end falls back to the first entry instead of reading beyond the array.
    const SampleRow& row = kRowsData[indexPath.row < kMymessageRows ? indexPath.row : 0];
    double width = table.frame().width();
    auto cell = ui::make<ui::TableViewCell>();
    auto title = ui::make<ui::Label>(ui::Rect{15, 0, 120, kMymessageRowHeight});
    title->setFont(ui::Font::systemFont(15));
    title->setText(row.title);
    cell->contentView()->addSubview(title);
    // Ends 35 points before the right edge, which leaves room for the arrow that starts 22 points
    // before it.
    auto value = ui::make<ui::Label>(ui::Rect{width - 185, 0, 150, kMymessageRowHeight});
    value->setFont(ui::Font::systemFont(15));
    value->setTextAlignment(ui::TextAlignment::Right);
    value->setTextColor(ui::Color::gray());
    value->setText(row.value);
    cell->contentView()->addSubview(value);
    if (indexPath.row == 0 || indexPath.row == kNicknameRow) {
        auto expand = ui::make<ui::ImageView>(ui::Rect{width - 22, 18, 7, 14});
        expand->setImage(ui::Image::named("dmv_kuozhan"));
        cell->contentView()->addSubview(expand);
    }
    return cell;
}

// The row is deselected before the check, so the highlight also clears on rows that open nothing.
void MymessageViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& indexPath) {
    table.deselectRow(indexPath, true);
    if (indexPath.row != kNicknameRow) return;
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<NicknameViewController>(), true);
}
