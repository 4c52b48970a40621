#include "gateway/protocol/EnvelopeShape.h"

#include "gateway/protocol/JsonScanner.h"
#include "gateway/protocol/TextLimits.h"
#include "platform/foundation/JsonReader.h"

#include <array>
#include <limits>
#include <string>

namespace gateway {

namespace {

using Read = JsonScanner::Read;
using TextMeasure = JsonScanner::TextMeasure;

// The parts items are counted in, with the names a refusal gives them.
enum class EnvelopePart { Data, Header, Body };
constexpr std::array<const char*, 3> kEnvelopePartNames{"data", "header", "body"};

constexpr size_t kEnvelopeUnbounded = std::numeric_limits<size_t>::max();
// Enough of a key of the envelope's own to tell "header" and "body" from any other.
constexpr size_t kEnvelopePartKeyBytes = 8;

// A value of the header or the body, held to the limit of its key.
struct JudgedValue {
    std::string_view action; // empty in the header
    std::string field;
    size_t most = 0;
    size_t writtenUnits = 0; // of a value that is not a text: what has been read of it, as written back
};

// One reading of an envelope's text, which counts its items and measures the values of its header and
// body as it meets them, and stops at the first beyond a limit (with the refusal) or at what is not
// JSON (without).
class EnvelopeReading {
public:
    EnvelopeReading(std::string_view text, std::string_view action) : m_scanner(text), m_action(action) {}

    std::optional<Answer> refusal() {
        value(EnvelopePart::Data, 0, nullptr);
        return m_refusal;
    }

private:
    // A value inside `depth` objects and lists, in `part`, and inside the header's or body's value
    // `judged` when one is being measured. False when the reading stops.
    bool value(EnvelopePart part, int depth, JudgedValue* judged) {
        const char next = m_scanner.peek();
        if (next == '{') return object(part, depth + 1, judged);
        if (next == '[') return list(part, depth + 1, judged);
        if (next == '"') return text(judged);
        if (next == '-' || (next >= '0' && next <= '9')) return number(part, judged);
        size_t units = 0;
        return m_scanner.literal(units) && grow(judged, units);
    }

    // A number, held to its characters as sent wherever it lies, and refused as an over-long value of
    // what holds it: the header's or the body's value, else the part itself.
    bool number(EnvelopePart part, JudgedValue* judged) {
        size_t units = 0;
        const Read read = m_scanner.number(units, EnvelopeShape::kMostNumberCharacters);
        if (read == Read::Beyond)
            return judged
                       ? tooLong(*judged)
                       : refuse(TextLimits::valueTooLong({}, kEnvelopePartNames[static_cast<size_t>(part)]));
        return read == Read::Done && grow(judged, units);
    }

    bool object(EnvelopePart part, int depth, JudgedValue* judged) {
        m_scanner.take('{');
        if (depth > foundation::JsonReader::kMaxDepth || !grow(judged, 2)) return false;
        if (m_scanner.take('}')) return true;
        for (;;) {
            if (!member(part, depth, judged)) return false;
            if (m_scanner.take('}')) return true;
            if (!m_scanner.take(',') || !grow(judged, 1)) return false;
        }
    }

    bool list(EnvelopePart part, int depth, JudgedValue* judged) {
        m_scanner.take('[');
        if (depth > foundation::JsonReader::kMaxDepth || !grow(judged, 2)) return false;
        if (m_scanner.take(']')) return true;
        for (;;) {
            if (!count(part) || !value(part, depth, judged)) return false;
            if (m_scanner.take(']')) return true;
            if (!m_scanner.take(',') || !grow(judged, 1)) return false;
        }
    }

    // A member of an object that is `depth` deep: the envelope's own members name the part their
    // values lie in, the header's and the body's are held to their limits.
    bool member(EnvelopePart part, int depth, JudgedValue* judged) {
        if (depth == 1) return count(EnvelopePart::Data) && envelopeMember();
        if (!count(part)) return false;
        if (depth == 2 && part != EnvelopePart::Data) return judgedMember(part);
        TextMeasure key;
        const Read read = m_scanner.string(key, true, room(judged));
        if (read == Read::Beyond) return tooLong(*judged);
        return read == Read::Done && m_scanner.take(':') && grow(judged, key.writtenUnits + 1) &&
               value(part, depth, judged);
    }

    bool envelopeMember() {
        TextMeasure measure;
        std::string key;
        if (m_scanner.string(measure, false, kEnvelopeUnbounded, &key, kEnvelopePartKeyBytes) != Read::Done ||
            !m_scanner.take(':'))
            return false;
        const EnvelopePart part = key == "header" ? EnvelopePart::Header
                                  : key == "body" ? EnvelopePart::Body
                                                  : EnvelopePart::Data;
        return value(part, 1, nullptr);
    }

    // A key of the header or the body and its value, each held to its limit; a text's own length is
    // measured, any other value's as written back.
    bool judgedMember(EnvelopePart part) {
        JudgedValue judged{part == EnvelopePart::Body ? m_action : std::string_view(), {}, 0, 0};
        TextMeasure key;
        const Read keyRead =
            m_scanner.string(key, false, TextLimits::kOtherUnits, &judged.field, kEnvelopeUnbounded);
        if (keyRead == Read::Beyond) return refuse(TextLimits::keyTooLong());
        if (keyRead != Read::Done || !m_scanner.take(':')) return false;
        judged.most = TextLimits::mostUnits(judged.action, judged.field);
        if (m_scanner.peek() != '"') return value(part, 2, &judged);
        TextMeasure measure;
        const Read read = m_scanner.string(measure, false, judged.most);
        if (read == Read::Beyond) return tooLong(judged);
        return read == Read::Done;
    }

    // A text inside a value: measured as written back when that value is judged.
    bool text(JudgedValue* judged) {
        TextMeasure measure;
        const Read read = m_scanner.string(measure, true, room(judged));
        if (read == Read::Beyond) return tooLong(*judged);
        return read == Read::Done && grow(judged, measure.writtenUnits);
    }

    static size_t room(const JudgedValue* judged) {
        return judged ? judged->most - judged->writtenUnits : kEnvelopeUnbounded;
    }

    bool grow(JudgedValue* judged, size_t units) {
        if (!judged) return true;
        judged->writtenUnits += units;
        return judged->writtenUnits <= judged->most || tooLong(*judged);
    }

    bool count(EnvelopePart part) {
        const auto index = static_cast<size_t>(part);
        if (++m_items[index] <= EnvelopeShape::kMostItems) return true;
        return refuse(Answer::refuse(AnswerCode::kValueTooLong,
                                     std::string("输入内容过多：") + kEnvelopePartNames[index] + "最多" +
                                         std::to_string(EnvelopeShape::kMostItems) + "项"));
    }

    bool tooLong(const JudgedValue& judged) {
        return refuse(TextLimits::valueTooLong(judged.action, judged.field));
    }

    bool refuse(Answer answer) {
        m_refusal = std::move(answer);
        return false;
    }

    JsonScanner m_scanner;
    std::string_view m_action;
    std::array<size_t, 3> m_items{};
    std::optional<Answer> m_refusal;
};

} // namespace

std::optional<Answer> EnvelopeShape::check(std::string_view dataField, std::string_view action) {
    return EnvelopeReading(dataField, action).refusal();
}

} // namespace gateway
