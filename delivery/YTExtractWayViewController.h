#pragma once

#include "core/BaseViewController.h"

#include <functional>
#include <memory>
#include <string>

namespace ui {
class Button;
}
class GetGoldDetailModel;

// The delivery method "快递" or "自取" of a delivery order, with what express delivery costs; "确定"
// hands the method back through `extractTypeBlock` and pops.
class YTExtractWayViewController : public BaseViewController {
public:
    static constexpr int kExpressTag = 10000;
    static constexpr int kPickUpTag = 10001;
    static constexpr double kSlideSeconds = 0.3;

    std::string_view className() const override { return "YTExtractWayViewController"; }

    void viewDidLoad() override;
    void initUI();
    void btnClick(int tag);
    void createNameAndUnitWithNameText(const std::string& nameText, const std::string& unitText, double y);
    // The express fee as "%@元(折合%@克)".
    std::string calculateExpressageCost() const;
    void doneBtnClick();

    std::shared_ptr<GetGoldDetailModel> goldDetailModel;
    std::string productNum;
    int extractType = 0; // 0 express, 1 pick-up
    std::string nowPrice;
    std::function<void(int)> extractTypeBlock;

    std::shared_ptr<ui::View> costView;

private:
    void addHeader(double width);
    void addCostPanel(double width);
    void addMethodButton(int index);
    void showSelected(ui::Button& button, bool selected);
};
