#pragma once

namespace gateway {

class ActionRouter;

// Each file registers the actions of one module (or one part of the large "customer" module).
void addCustomerAccountActions(
    ActionRouter& router); // login, SMS codes, registration, recovery, real name, feedback
void addCustomerMarketActions(ActionRouter& router);   // price, main-page data, price alerts, fixed-term list
void addPersonActions(ActionRouter& router);           // logout, login-password change
void addSecuritySettingsActions(ActionRouter& router); // the trade password
void addSignInActions(ActionRouter& router);
void addCarouselFigureActions(ActionRouter& router);
void addInformationActions(ActionRouter& router);
void addVersionActions(ActionRouter& router);
void addTradingActions(ActionRouter& router);       // fee rates, coupons, order registration, cards
void addDeliveryActions(ActionRouter& router);      // physical-gold products, cities, stores, store visits
void addAddressActions(ActionRouter& router);       // delivery addresses
void addDeliveryOrderActions(ActionRouter& router); // delivery orders and their progress
void addRedEnvelopeActions(ActionRouter& router);   // sending, claiming and opening red packets
void addPromotionActions(ActionRouter& router);     // coupon offers and invitations
void addHoldingActions(ActionRouter& router);       // current-gold records, profits, fixed-term holdings
void addSaleActions(ActionRouter& router);          // selling current gold and the sale's detail

inline void addAllActions(ActionRouter& router) {
    addCustomerAccountActions(router);
    addCustomerMarketActions(router);
    addPersonActions(router);
    addSecuritySettingsActions(router);
    addSignInActions(router);
    addCarouselFigureActions(router);
    addInformationActions(router);
    addVersionActions(router);
    addTradingActions(router);
    addDeliveryActions(router);
    addAddressActions(router);
    addDeliveryOrderActions(router);
    addRedEnvelopeActions(router);
    addPromotionActions(router);
    addHoldingActions(router);
    addSaleActions(router);
}

} // namespace gateway
