#pragma once

// Ends the session on the device without asking the gateway: the stored session, the session fields
// of UserInfo, the stored name and ID number and the gesture patterns. "Telephone", m_phone, the
// header's device identifier, the price and the push registration stay as they are.
//
// The gesture screens (after the fifth wrong drawing) and the login screen's back button (when the
// unlock screen opened it) use the common form; the security centre, after its logout request
// succeeded, uses the form that also forgets the verified name and ID number, the total gold and the
// bound card held in UserInfo.
class LocalLogout {
public:
    // The common form.
    static void perform();
    // The security centre's form.
    static void performClearingAccount();

private:
    static void clear(bool clearAccount);
};
