/*
 * Declares a form controller that acts as its own table data source and delegate, text field
 * delegate and gesture delegate, so row requests and input events all come back to one object. Its
 * private builders hand rows out as the base cell type, while the table, labels and text field are
 * held on the controller itself.
 */
#pragma once

#include "core/BaseViewController.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

#include <memory>

namespace ui {
// A bare name is enough here because the control is held only through a shared_ptr; code that
// calls into it needs the full type.
class SegmentedControl;
}

class YTGramAndMoneyTableViewCell;
class YTPoundageTableViewCell;
class YTEstimateTableViewCell;

// An older layout for buying current gold: the price header, the weight / money switch and three rows
// (amount, fee, estimate) with "下一步", which opens the order page stub. It sends nothing and
// computes nothing: the fee and the estimate stay "0".
class YTBuyCurrentGoldViewController : public BaseViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public ui::TextFieldDelegate,
                                       public ui::GestureRecognizerDelegate {
public:
    // The returned view refers to a string literal, which lives as long as the program, so callers
    // may keep it.
    std::string_view className() const override { return "YTBuyCurrentGoldViewController"; }

    void viewDidLoad() override;
    void touchesBegan(const ui::Touch& touch) override;

    void segAction();
    void nextBtnClick();
    void didClickButtonDone();

    int numberOfRows(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& tableView,
                                                  const ui::IndexPath& indexPath) override;
    double heightForRow(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForFooter(ui::TableView& tableView, int section) override;

    // These pointers start null, so none may be used before it has been given an object.
    std::shared_ptr<ui::SegmentedControl> _segCtr;
    std::shared_ptr<ui::TableView> _tableView;
    std::shared_ptr<ui::Label> _userInputNameLabel;
    std::shared_ptr<ui::TextField> _userInputTextField;
    std::shared_ptr<ui::Label> _userInputUnitLabel;
    std::shared_ptr<ui::Label> _poundageLabel;
    std::shared_ptr<ui::Label> _estimateNameLabel;
    std::shared_ptr<ui::Label> _estimateLabel;
    std::shared_ptr<ui::Label> _estimateUnitLabel;

private:
    std::shared_ptr<ui::TableViewCell> inputCell(ui::TableView& tableView);
    std::shared_ptr<ui::TableViewCell> poundageCell(ui::TableView& tableView);
    std::shared_ptr<ui::TableViewCell> estimateCell(ui::TableView& tableView);
};
