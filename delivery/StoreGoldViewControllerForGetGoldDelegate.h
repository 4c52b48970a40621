#pragma once

#include "delivery/StoreRecord.h"

// What an order screen implements to receive the store the picker hands back.
class StoreGoldViewControllerForGetGoldDelegate {
public:
    virtual ~StoreGoldViewControllerForGetGoldDelegate() = default;
    virtual void selectStoreWithModel(const StoreRecord& store) = 0;
};
