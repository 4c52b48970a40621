#include "delivery/GetGoldViewController.h"

#include "market/PriceTitleView.h"

void GetGoldViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    titleView = PriceTitleView::installIn(*this);
}

void GetGoldViewController::viewWillAppear(bool animated) {
    BaseViewController::viewWillAppear(animated);
    if (titleView) titleView->addPriceLabel();
}
