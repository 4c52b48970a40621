/*
 * Lays out a gold purchase form with a switch between buying by weight and by amount, a three-row
 * table and a button in the table's footer. The table asks cellForRow for its rows, and the cell
 * makers store the labels and the text field of each new cell in members. segAction later changes
 * the captions through those members, which are null until their cell has been made. The button
 * pushes the order screen.
 */
#include "trading/YTBuyCurrentGoldViewController.h"

#include "core/GoldPriceView.h"
#include "trading/DoneKeyboardBar.h"
#include "trading/YTEstimateTableViewCell.h"
#include "trading/YTGramAndMoneyTableViewCell.h"
#include "trading/YTPoundageTableViewCell.h"
#include "trading/YTPurchaseOrderViewController.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Toolbar.h"

void YTBuyCurrentGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    setTitle("买入活期金");
    view()->setBackgroundColor(ui::Color{0.95, 0.95, 0.97});
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    auto me = std::static_pointer_cast<YTBuyCurrentGoldViewController>(self());
    view()->addSubview(ui::make<GoldPriceView>());

    _segCtr = ui::make<ui::SegmentedControl>(std::vector<std::string>{"按克重买", "按金额买"},
                                             ui::Rect{20, 40, width - 40, 30});
    // Weight is the starting mode and matches the captions that inputCell and estimateCell give
    // new cells, so segAction need not run at the start.
    _segCtr->setSelectedSegmentIndex(0);
    _segCtr->setTintColor(ui::Color::rgb(52, 49, 80));
    _segCtr->addTarget(ui::ControlEvent::ValueChanged,
                       bindAction(&YTBuyCurrentGoldViewController::segAction));
    view()->addSubview(_segCtr);

    // The table begins 10 below the switch, which ends at 70, and leaves 114 free beneath it: 194
    // is 80 + 114, so a view 568 high gets a table of 374.
    _tableView = ui::make<ui::TableView>(ui::Rect{0, 80, width, view()->frame().height() - 194},
                                         ui::TableViewStyle::Plain);
    _tableView->setBackgroundColor(ui::Color::clear());
    _tableView->separatorStyle = ui::TableViewSeparatorStyle::None;
    auto footer = ui::make<ui::View>(ui::Rect{0, 0, width, 100});
    footer->setBackgroundColor(ui::Color::clear());
    auto next = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 40, width - 40, 45});
    next->setTitle("下一步");
    next->setTitleColor(ui::Color::whiteColor());
    next->setBackgroundColor(ui::Color{0.92, 0.49, 0.13});
    next->layer().cornerRadius = 5;
    next->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&YTBuyCurrentGoldViewController::nextBtnClick));
    footer->addSubview(next);
    // As the table's footer view, the button scrolls with the rows and follows directly after the
    // last one.
    _tableView->setTableFooterView(footer);
    _tableView->setDataSource(me);
    _tableView->setDelegate(me);
    view()->addSubview(_tableView);
}

void YTBuyCurrentGoldViewController::segAction() {
    // Back to the top first, so that the input row whose captions change is in view.
    _tableView->setContentOffset({0, 0}, true);
    const bool byMoney = _segCtr->selectedSegmentIndex() == 1;
    // Each member is tested because the table may not have asked for its cell yet.
    if (_userInputNameLabel) _userInputNameLabel->setText(byMoney ? "金额" : "克重");
    if (_userInputTextField) _userInputTextField->placeholder = byMoney ? "请输入购买金额" : "请输入购买克数";
    if (_userInputUnitLabel) _userInputUnitLabel->setText(byMoney ? "元" : "克");
    // The estimate is the counterpart of the input: an amount in yuan is typed and grams are
    // estimated, or the other way round. Its caption and unit must therefore switch together with
    // those of the input row.
    if (_estimateNameLabel) _estimateNameLabel->setText(byMoney ? "预计克重" : "预计金额");
    if (_estimateUnitLabel) _estimateUnitLabel->setText(byMoney ? "克" : "元");
}

void YTBuyCurrentGoldViewController::nextBtnClick() {
    // Each press makes a new order screen; outside a navigation controller the press does nothing.
    if (auto navigation = navigationController())
        navigation->pushViewController(ui::make<YTPurchaseOrderViewController>(), true);
}

void YTBuyCurrentGoldViewController::didClickButtonDone() {
    if (_userInputTextField) _userInputTextField->resignFirstResponder();
}

void YTBuyCurrentGoldViewController::touchesBegan(const ui::Touch& touch) {
    // Ends editing for whichever field is active, so a touch beside the field closes the keyboard
    // as the bar's button does.
    view()->endEditing(true);
    BaseViewController::touchesBegan(touch);
}

int YTBuyCurrentGoldViewController::numberOfRows(ui::TableView&, int) {
    // Input, fee and estimate, in the order cellForRow tests them; a new row needs a change in
    // both places.
    return 3;
}

std::shared_ptr<ui::TableViewCell>
YTBuyCurrentGoldViewController::cellForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) {
    if (indexPath.row == 0) return inputCell(tableView);
    if (indexPath.row == 1) return poundageCell(tableView);
    return estimateCell(tableView);
}

std::shared_ptr<ui::TableViewCell> YTBuyCurrentGoldViewController::inputCell(ui::TableView& tableView) {
    // A recycled cell comes back as it is, with its typed text and captions. One row uses this
    // identifier, so the members set below still point into that cell.
    if (auto reused = tableView.dequeueReusableCell(YTGramAndMoneyTableViewCell::kReuseIdentifier))
        return reused;
    auto cell = ui::make<YTGramAndMoneyTableViewCell>(ui::TableViewCellStyle::Value1);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    _userInputNameLabel = cell->textLabel();
    _userInputNameLabel->setText("克重");
    _userInputTextField = cell->userInputTextField();
    // The delegate and the keyboard bar are bound once per cell, here, and stay with it when it is
    // reused.
    _userInputTextField->setDelegate(std::static_pointer_cast<YTBuyCurrentGoldViewController>(self()));
    _userInputTextField->inputAccessoryView =
        DoneKeyboardBar::make(bindAction(&YTBuyCurrentGoldViewController::didClickButtonDone));
    _userInputUnitLabel = cell->userInputUnitLabel();
    return cell;
}

std::shared_ptr<ui::TableViewCell> YTBuyCurrentGoldViewController::poundageCell(ui::TableView& tableView) {
    if (auto reused = tableView.dequeueReusableCell(YTPoundageTableViewCell::kReuseIdentifier)) return reused;
    auto cell = ui::make<YTPoundageTableViewCell>(ui::TableViewCellStyle::Value1);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    cell->textLabel()->setText("手续费");
    // Kept so that the fee can be written later without asking the table for the cell.
    _poundageLabel = cell->poundageLabel();
    return cell;
}

std::shared_ptr<ui::TableViewCell> YTBuyCurrentGoldViewController::estimateCell(ui::TableView& tableView) {
    if (auto reused = tableView.dequeueReusableCell(YTEstimateTableViewCell::kReuseIdentifier)) return reused;
    auto cell = ui::make<YTEstimateTableViewCell>(ui::TableViewCellStyle::Value1);
    cell->selectionStyle = ui::TableViewCellSelectionStyle::None;
    _estimateNameLabel = cell->textLabel();
    // The caption for weight mode, where the estimate is money; segAction replaces it when the
    // mode changes.
    _estimateNameLabel->setText("预计金额");
    _estimateLabel = cell->estimateLabel();
    _estimateUnitLabel = cell->estimateUnitLabel();
    return cell;
}

double YTBuyCurrentGoldViewController::heightForRow(ui::TableView&, const ui::IndexPath&) {
    return 44;
}

double YTBuyCurrentGoldViewController::heightForFooter(ui::TableView&, int) {
    // No section footer: the space under the rows belongs to the table's own footer view with the
    // button.
    return 0;
}
