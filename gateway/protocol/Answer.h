#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace gateway {

// Answer codes the application knows, and the gateway's own refusal codes.
namespace AnswerCode {
constexpr int kSuccess = 200;
constexpr int kOtherDevice = 304;    // the account logged in on another device
constexpr int kSessionEnded = 306;   // logged out, expired or unknown token
constexpr int kVersionBlocked = 700; // this application version may no longer be used
constexpr int kTradePasswordFrozen = 6001;
constexpr int kTradePasswordSet = 6102;
constexpr int kTradePasswordWrong = 6204;

constexpr int kUnknownPhone = 1001;
constexpr int kWrongPassword = 1002;
constexpr int kLoginLocked = 1003;
constexpr int kBadPhone = 1010;
constexpr int kPhoneTaken = 1011;
constexpr int kCodeTooSoon = 1012;
constexpr int kBadCode = 1013;
constexpr int kBadPasswordForm = 1014;
constexpr int kBadCodePurpose = 1015;
constexpr int kMissingName = 1020;
constexpr int kBadIdentityNumber = 1021;
constexpr int kAlreadyVerified = 1022;
constexpr int kIdentityTaken = 1023;
constexpr int kBadName = 1024;
constexpr int kNoTradePassword = 1030;
constexpr int kNotVerified = 1031;
constexpr int kTradePasswordExists = 1032;
constexpr int kPhoneMismatch = 1034;
constexpr int kIdentityMismatch = 1035;
constexpr int kEmptyFeedback = 1040;
constexpr int kFeedbackTooLong = 1041;
constexpr int kAlreadySignedIn = 1050;
constexpr int kBadAlert = 1060;
constexpr int kNoPrice = 1070;

// Orders and coupons.
constexpr int kBadOrderAmount = 2101;  // the amount's form or a purchase limit
constexpr int kPriceChanged = 2102;    // the order's price is no longer current
constexpr int kMoneyMismatch = 2103;   // the client's money differs from the gateway's figure
constexpr int kBadCoupon = 2104;       // unknown, used, expired, held or not usable for the order
constexpr int kNotEnoughGold = 2105;   // current gold used beyond the free balance or the order
constexpr int kBadBankCard = 2106;     // not 12 to 19 digits
constexpr int kBadTermProduct = 2107;  // unknown, sold out beyond the amount, or bought once already
constexpr int kBadPaging = 2108;       // "page" or "size" not whole numbers in range
constexpr int kUnknownRateCode = 2109; // a fee-rate code the gateway does not know
constexpr int kBadOrderKind = 2110;    // a "buyType" the gateway does not sell
constexpr int kPasswordNeeded = 2111;  // current gold delivered without a recent trade-password check

constexpr int kBadEnvelope = 9000;
constexpr int kBadSignature = 9001;
constexpr int kUnknownAction = 9002;
constexpr int kValueTooLong = 9003; // a value too long (TextLimits) or too many items (EnvelopeShape)
constexpr int kInternalError = 9999;
} // namespace AnswerCode

// The answer of a gateway action before it is signed: {"header": {"respCode", "respMsg"}, "body"}.
struct Answer {
    nlohmann::json respCode = AnswerCode::kSuccess;
    std::string respMsg = "成功";
    nlohmann::json body = nlohmann::json::object();

    static Answer ok(nlohmann::json body = nlohmann::json::object()) {
        Answer answer;
        answer.body = std::move(body);
        return answer;
    }
    static Answer refuse(int code, std::string message, nlohmann::json body = nlohmann::json::object()) {
        Answer answer;
        answer.respCode = code;
        answer.respMsg = std::move(message);
        answer.body = std::move(body);
        return answer;
    }
    bool succeeded() const { return respCode == AnswerCode::kSuccess; }

    // A discarded body (the fault plan's missing body) is left out.
    nlohmann::json toJson() const {
        nlohmann::json json{{"header", {{"respCode", respCode}, {"respMsg", respMsg}}}};
        if (!body.is_discarded()) json["body"] = body;
        return json;
    }
};

} // namespace gateway
