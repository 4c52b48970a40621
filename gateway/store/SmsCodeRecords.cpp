/*
 * Issues SMS codes as rows of sms_codes and checks what customers type against them. Those rows
 * double as the record for the sending limits: bound counts them over a time window before send
 * adds another. Checking goes through consume, which looks at the number's lock first, then at the
 * latest code of the purpose, and either marks that code used or counts a wrong attempt against
 * both code and number.
 */
#include "gateway/store/SmsCodeRecords.h"

#include "gateway/store/SimulatorConfig.h"
#include "gateway/store/Store.h"
#include "gateway/store/WrongAttemptRecords.h"
#include "gateway/support/RandomText.h"

#include <SQLiteCpp/SQLiteCpp.h>

namespace gateway {

namespace {

constexpr long long kSmsCodeMinute = 60;
constexpr long long kSmsCodeHour = 60 * 60;

// The column order is what codeFromRow reads by index, so the two must change together. The
// trailing space matters because callers append their WHERE clause directly.
constexpr const char* kSmsCodeColumns =
    "SELECT id, phone, purpose, code, issued_at, expires_at, used, wrong_count FROM sms_codes ";

// The caller must already have stepped the query onto a row.
SmsCode codeFromRow(Store::Query& query) {
    SmsCode code;
    code.id = query->getColumn(0).getInt64();
    code.phone = query->getColumn(1).getString();
    code.purpose = query->getColumn(2).getString();
    code.code = query->getColumn(3).getString();
    code.issuedAt = query->getColumn(4).getInt64();
    code.expiresAt = query->getColumn(5).getInt64();
    code.used = query->getColumn(6).getInt() != 0;
    code.wrongCount = query->getColumn(7).getInt();
    return code;
}

} // namespace

std::variant<SmsCode, SmsRefusal> SmsCodeRecords::send(const std::string& phone, const std::string& purpose,
                                                       const std::string& source,
                                                       const SimulatorConfig& config, long long now) {
    // The limits are checked before the insert, so a refused request leaves no row and doesn't add
    // to later counts.
    if (std::optional<SmsRefusal> refusal = bound(phone, purpose, source, config, now)) return *refusal;
    SmsCode code;
    code.phone = phone;
    code.purpose = purpose;
    code.code = config.fixedSmsCode.empty() ? randomDigits(6) : config.fixedSmsCode;
    code.issuedAt = now;
    // With now 1000 and a validity of 300 this is 1300: consume still takes the code at 1299 and
    // refuses it at 1300.
    code.expiresAt = now + config.smsValiditySeconds;
    Store::Query insert = m_store.query("INSERT INTO sms_codes (phone, purpose, code, issued_at, expires_at, "
                                        "source) VALUES (?, ?, ?, ?, ?, ?)");
    insert->bind(1, code.phone);
    insert->bind(2, code.purpose);
    insert->bind(3, code.code);
    insert->bind(4, static_cast<int64_t>(code.issuedAt));
    insert->bind(5, static_cast<int64_t>(code.expiresAt));
    insert->bind(6, source);
    insert->exec();
    // The id in the returned code stays 0, as the new row's id isn't read back.
    return code;
}

const char* SmsCodeRecords::refusalText(SmsRefusal refusal) {
    switch (refusal) {
    case SmsRefusal::TooSoon:
        return "验证码发送过于频繁，请稍后再试";
    case SmsRefusal::NumberBusy:
        return "该手机号获取验证码次数过多，请一小时后再试";
    case SmsRefusal::SourceBusy:
        return "您的网络获取验证码过于频繁，请一分钟后再试";
    case SmsRefusal::AllBusy:
        return "短信发送繁忙，请稍后再试";
    }
    // Reached for a value outside the enum; a new refusal without its own case would give the
    // customer an empty text.
    return "";
}

std::optional<SmsRefusal> SmsCodeRecords::bound(const std::string& phone, const std::string& purpose,
                                                const std::string& source, const SimulatorConfig& config,
                                                long long now) {
    // The order decides which refusal is reported when several apply. A used code still holds back
    // the next one: issued at 1000 with a resend interval of 60, it blocks at 1059 and no longer
    // at 1060.
    std::optional<SmsCode> previous = latestOf(phone, purpose);
    if (previous && now < previous->issuedAt + config.smsResendSeconds) return SmsRefusal::TooSoon;
    // The comparison lets the tenth code in the hour out and refuses the eleventh.
    if (sentSince("phone", phone, now - kSmsCodeHour) >= kPerNumberPerHour) return SmsRefusal::NumberBusy;
    if (sentSince("source", source, now - kSmsCodeMinute) >= kPerSourcePerMinute)
        return SmsRefusal::SourceBusy;
    if (sentSince(now - kSmsCodeMinute) >= kInAllPerMinute) return SmsRefusal::AllBusy;
    return std::nullopt;
}

int SmsCodeRecords::sentSince(const char* column, const std::string& value, long long since) {
    // A column name can't be bound as a parameter, so it is joined into the SQL. It must be a
    // fixed name from the code, as in bound, and not input.
    Store::Query count = m_store.query(std::string("SELECT COUNT(*) FROM sms_codes WHERE ") + column +
                                       " = ? AND issued_at > ?");
    count->bind(1, value);
    count->bind(2, static_cast<int64_t>(since));
    return count->executeStep() ? count->getColumn(0).getInt() : 0;
}

int SmsCodeRecords::sentSince(long long since) {
    Store::Query count = m_store.query("SELECT COUNT(*) FROM sms_codes WHERE issued_at > ?");
    count->bind(1, static_cast<int64_t>(since));
    return count->executeStep() ? count->getColumn(0).getInt() : 0;
}

std::optional<SmsCode> SmsCodeRecords::latest(const std::string& phone) {
    Store::Query query =
        m_store.query(std::string(kSmsCodeColumns) + "WHERE phone = ? ORDER BY id DESC LIMIT 1");
    query->bind(1, phone);
    if (!query->executeStep()) return std::nullopt;
    return codeFromRow(query);
}

std::optional<SmsCode> SmsCodeRecords::latestOf(const std::string& phone, const std::string& purpose) {
    Store::Query query = m_store.query(std::string(kSmsCodeColumns) +
                                       "WHERE phone = ? AND purpose = ? ORDER BY id DESC LIMIT 1");
    query->bind(1, phone);
    query->bind(2, purpose);
    if (!query->executeStep()) return std::nullopt;
    return codeFromRow(query);
}

bool SmsCodeRecords::consume(const std::string& phone, const std::string& purpose, const std::string& code,
                             long long now) {
    // Returning before recordWrong means attempts made during a lock aren't counted.
    if (numberAttempts().isLocked(phone, static_cast<double>(now))) return false;
    std::optional<SmsCode> latest = latestOf(phone, purpose);
    // The test for a missing code must come first, since the others dereference it. A right code
    // that is used, expired or void also counts as a wrong attempt.
    if (!latest || latest->used || latest->expiresAt <= now || latest->wrongCount >= kWrongPerCode ||
        latest->code != code) {
        recordWrong(phone, latest ? std::optional<int64_t>(latest->id) : std::nullopt, now);
        return false;
    }
    Store::Query update = m_store.query("UPDATE sms_codes SET used = 1 WHERE id = ?");
    update->bind(1, latest->id);
    update->exec();
    // Success ends the run of wrong attempts for the number, whichever purpose they were made for.
    numberAttempts().clear(phone);
    return true;
}

void SmsCodeRecords::recordWrong(const std::string& phone, std::optional<int64_t> codeId, long long now) {
    // Without a code of this purpose there is no row to charge, but the number is still charged
    // below.
    if (codeId) {
        Store::Query count = m_store.query("UPDATE sms_codes SET wrong_count = wrong_count + 1 WHERE id = ?");
        count->bind(1, *codeId);
        count->exec();
    }
    numberAttempts().recordWrong(phone, now);
}

WrongAttemptRecords SmsCodeRecords::numberAttempts() {
    // Each call builds a new object, so counts and locks can carry over between calls only through
    // the store.
    return WrongAttemptRecords(m_store, "sms_attempts", "phone", kWrongPerNumber, kLockSeconds);
}

} // namespace gateway
