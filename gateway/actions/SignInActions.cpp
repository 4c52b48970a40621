// The "signIn" module: one sign-in per Beijing calendar day on the simulated clock, rewarded with a
// configured weight of current gold.
#include "gateway/actions/Actions.h"
#include "gateway/protocol/ActionContext.h"
#include "gateway/protocol/ActionRouter.h"
#include "gateway/store/ActivityRecords.h"
#include "gateway/store/CustomerRecords.h"
#include "gateway/store/MarketRecords.h"
#include "gateway/store/SimulatorConfig.h"
#include "gateway/support/ChinaTime.h"

namespace gateway {

namespace {

using namespace AnswerCode;

// "2": today's reward is still to be taken; "1": taken.
Answer whetherSignIn(ActionContext& context) {
    // The day is taken from the simulated clock as a Beijing date, so moving that clock past
    // midnight in Beijing makes the answer "2" again.
    const bool signedIn =
        ActivityRecords(context.store).hasSignedIn(context.userid, chinaDateText(context.now));
    return Answer::ok({{"isSign", signedIn ? "1" : "2"}});
}

// Credits the reward, writes the ledger entry and then records the sign-in. That record is what
// hasSignedIn looks for, so a second call on the same day is refused before the balance is
// touched.
Answer addSignIn(ActionContext& context) {
    const std::string today = chinaDateText(context.now);
    ActivityRecords activity(context.store);
    if (activity.hasSignedIn(context.userid, today)) return Answer::refuse(kAlreadySignedIn, "今日已签到");
    // This one parsed value goes into the balance, the ledger, the sign-in record and the answer,
    // so the four agree.
    const decimal::Decimal reward = decimal::Decimal::parse(context.config.signInReward);
    CustomerRecords customers(context.store);
    Balances balances = customers.balances(context.userid);
    balances.goldActive = balances.goldActive + reward;
    customers.setBalances(context.userid, balances);
    LedgerEntry entry;
    entry.kind = "signIn";
    entry.typeName = "签到";
    entry.grams = reward;
    // The reward is a weight, so a sign-in needs no price: when none is on record, the entry
    // carries an empty text.
    entry.goldPrice = MarketRecords(context.store).currentPrice().value_or("");
    customers.appendLedger(context.userid, context.nowSeconds(), entry);
    activity.addSignIn(context.userid, today, reward.toString(), context.nowSeconds());
    return Answer::ok({{"rewardG", reward.toString()}});
}

} // namespace

void addSignInActions(ActionRouter& router) {
    // Registered for reading because the handler only queries; addSignIn changes the store and
    // leaves that argument out.
    router.add("signIn/whetherSignIn", SessionRule::Required, whetherSignIn, StoreAccess::Read);
    router.add("signIn/addSignIn", SessionRule::Required, addSignIn);
}

} // namespace gateway
