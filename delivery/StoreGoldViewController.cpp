#include "delivery/StoreGoldViewController.h"

#include "core/AnswerFields.h"

#include "account/TradePasswordGate.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Environment.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/TapGestureRecognizer.h"

void StoreGoldViewController::viewDidLoad() {
    StoreGoldViewControllerForGetGold::viewDidLoad();
    std::weak_ptr<StoreGoldViewController> weak = std::static_pointer_cast<StoreGoldViewController>(self());
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying, [weak] {
        if (auto screen = weak.lock()) screen->onMakeAppointmentBtnClick(screen->m_pendingRow);
    });
}

void StoreGoldViewController::decorateStoreCell(ui::TableViewCell& cell, int row) {
    auto content = cell.contentView();
    auto button = std::dynamic_pointer_cast<ui::Button>(content->viewWithTag(kBookingButtonTag));
    if (!button) {
        const double width = ui::DeviceProfile::current().applicationFrame().width();
        button = ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{20, 130, width - 40, 36});
        button->setTag(kBookingButtonTag);
        button->setTitle("预约");
        button->setTitleColor(ui::Color::whiteColor());
        button->setBackgroundImage(ui::Image::named("已预约"));
        button->setBackgroundImage(ui::Image::named("预约"), ui::ControlState::Selected);
        content->addSubview(button);
    }
    button->removeAllTargets();
    std::weak_ptr<StoreGoldViewController> weak = std::static_pointer_cast<StoreGoldViewController>(self());
    button->addTarget(ui::ControlEvent::TouchUpInside, [weak, row] {
        if (auto screen = weak.lock()) screen->bookingButtonTapped(row);
    });
    const auto& store = m_storeGoldList.at(static_cast<std::size_t>(row));
    const bool booked = AnswerFields::text(store, "status") == "1";
    button->setSelected(booked);
    button->setTitle("取消预约:" + AnswerFields::text(store, "bespeakDate"), ui::ControlState::Selected);
}

void StoreGoldViewController::bookingButtonTapped(int row) {
    m_pendingRow = row;
    m_gate->run();
}

void StoreGoldViewController::requestData() {
    std::weak_ptr<StoreGoldViewController> weak = std::static_pointer_cast<StoreGoldViewController>(self());
    startRequestDatawithPathNoHUD(kStoresPath,
                                  {{"page", std::to_string(page_)}, {"size", kPageSize}, {"city", cityStr}},
                                  [weak](bool success, const nlohmann::json& data) {
                                      auto screen = weak.lock();
                                      if (!screen || !success) return;
                                      screen->m_storeGoldList = AnswerFields::list(data, "list");
                                      screen->m_tableView->reloadData();
                                  });
}

void StoreGoldViewController::cityPicked() {
    page_ = 1;
    requestData();
}

void StoreGoldViewController::buildDateOverlay() {
    const ui::Rect frame = ui::DeviceProfile::current().applicationFrame();
    bgChooseTimeView = ui::make<ui::View>(ui::Rect{0, 0, frame.width(), frame.height() - 44});
    bgChooseTimeView->setBackgroundColor(ui::Color::black().withAlpha(0.8));
    std::weak_ptr<StoreGoldViewController> weak = std::static_pointer_cast<StoreGoldViewController>(self());
    auto tap = ui::make<ui::TapGestureRecognizer>([weak](ui::GestureRecognizer&) {
        if (auto screen = weak.lock()) screen->hideDateOverlay();
    });
    tap->setDelegate(me());
    bgChooseTimeView->addGestureRecognizer(tap);
    dataPickerView = ui::make<ui::DatePicker>(ui::Rect{0, frame.height() - 290, frame.width(), 200});
    dataPickerView->setBackgroundColor(ui::Color::whiteColor());
    const double now = foundation::Environment::current().clock->now();
    dataPickerView->minimumDate = now;
    dataPickerView->setDate(now);
    dataPickerView->addTarget(ui::ControlEvent::ValueChanged, [weak] {
        if (auto screen = weak.lock()) screen->datePickerValueChanged();
    });
    bgChooseTimeView->addSubview(dataPickerView);
    auto done = ui::make<ui::Button>(ui::ButtonType::Custom,
                                     ui::Rect{0, dataPickerView->frame().maxY(), frame.width(), 44});
    done->setTitle("确定");
    done->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    done->addTarget(ui::ControlEvent::TouchUpInside, [weak] {
        if (auto screen = weak.lock()) screen->selectedtimebtnpressed();
    });
    bgChooseTimeView->addSubview(done);
    view()->addSubview(bgChooseTimeView);
}

void StoreGoldViewController::selectedtimebtnpressed() {
    confirmDay();
}
