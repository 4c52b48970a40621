/*
 * Extends the store list with a booking button per row. A tap stores its row in m_pendingRow and
 * starts the gate; once that has passed, bookPendingRow hands the row to the base class, which
 * either cancels the booking or opens the date overlay built here. Reloads go through requestData
 * and replace the rows.
 */
#include "delivery/StoreGoldViewController.h"

#include "core/AnswerFields.h"
#include "core/ListTable.h"

#include "account/TradePasswordGate.h"
#include "platform/ui/Button.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DeviceProfile.h"

void StoreGoldViewController::viewDidLoad() {
    StoreGoldViewControllerForGetGold::viewDidLoad();
    m_gate = TradePasswordGate::make(baseSelf(), TradePasswordGate::Form::Buying,
                                     bindAction(&StoreGoldViewController::bookPendingRow));
}

void StoreGoldViewController::decorateStoreCell(ui::TableViewCell& cell, int row) {
    const auto& content = cell.contentView();
    // Looked up by tag, so a reused cell keeps its one button. The tag must differ from the base
    // class's label tags 1 to 4 in the same content view.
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
    // The target carries the row number. Without the removal, a cell reused from row 2 for row 7
    // would act for both rows on one tap.
    button->removeAllTargets();
    button->addTarget(ui::ControlEvent::TouchUpInside,
                      bindAction(&StoreGoldViewController::bookingButtonTapped, row));
    const auto& store = m_storeGoldList.at(static_cast<std::size_t>(row));
    // Status "1" means booked: the button is then selected and shows the cancel title with the
    // date, otherwise the normal title.
    const bool booked = AnswerFields::text(store, "status") == "1";
    button->setSelected(booked);
    button->setTitle("取消预约:" + AnswerFields::text(store, "bespeakDate"), ui::ControlState::Selected);
}

void StoreGoldViewController::bookingButtonTapped(int row) {
    // The gate's callback takes no argument, so the row waits in this field until the gate has
    // passed.
    m_pendingRow = row;
    m_gate->run();
}

void StoreGoldViewController::bookPendingRow() {
    onMakeAppointmentBtnClick(m_pendingRow);
}

void StoreGoldViewController::requestData() {
    requestStores(bindBlock(&StoreGoldViewController::storesReplaced));
}

void StoreGoldViewController::storesReplaced(bool success, const nlohmann::json& data) {
    if (success) ListTable::replaceRows(m_storeGoldList, data, *m_tableView);
}

void StoreGoldViewController::cityPicked() {
    // The new city's list starts at its first page; the request reads page_, so it is set first.
    page_ = 1;
    requestData();
}

// Black at 80% over the list, the picker white with "确定" under it; a tap on the overlay hides it.
void StoreGoldViewController::buildDateOverlay() {
    // Must run first, as it creates the overlay and the picker that the lines below use.
    addDateOverlay(290, ui::Color::whiteColor(), &StoreGoldViewController::hideDateOverlay);
    bgChooseTimeView->setBackgroundColor(ui::Color::black().withAlpha(0.8));
    const double width = ui::DeviceProfile::current().applicationFrame().width();
    // The picker runs from height - 290 to height - 90, so the button ends at height - 46, 2
    // points above the overlay's bottom.
    auto done =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{0, dataPickerView->frame().maxY(), width, 44});
    done->setTitle("确定");
    done->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    done->addTarget(ui::ControlEvent::TouchUpInside,
                    bindAction(&StoreGoldViewController::selectedtimebtnpressed));
    bgChooseTimeView->addSubview(done);
}

void StoreGoldViewController::selectedtimebtnpressed() {
    confirmDay();
}
