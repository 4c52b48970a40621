#pragma once

#include <memory>

class AddressModel;

// What an order screen implements to receive the address the picker hands back.
class AddressViewControllerDelegate {
public:
    virtual ~AddressViewControllerDelegate() = default;
    virtual void selectAddressWithModel(const std::shared_ptr<AddressModel>& model) = 0;
};
