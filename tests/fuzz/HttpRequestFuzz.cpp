// The simulator's reading of HTTP requests from a connection's bytes: the strict head, the body by its
// framing (a stated length or chunks), the bound on bodies being read, a body's content coding and the
// fields of its query and form, counted before they are read (a form's as it is decoded). The first
// byte sets the size of the pieces the bytes arrive in, so that a request split anywhere is read as the
// same one. What was read must hold together: a body within its limit, a form decoded whole exactly
// when its count holds, no more fields read than the count lets through, and every byte of the budget
// given back.
#include "gateway/server/ContentDecoder.h"
#include "gateway/server/FormFieldCount.h"
#include "gateway/server/FormFields.h"
#include "gateway/server/RequestBudget.h"
#include "gateway/server/RequestReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr size_t kHttpFuzzMaxBody = 4096;

using HttpFuzzFields = std::multimap<std::string, std::string>;

// Reads the fields of `text` as the simulator does: none when it holds too many.
void readFields(std::string_view text, HttpFuzzFields& fields) {
    if (gateway::FormFieldCount::tooMany(text)) return;
    const size_t before = fields.size();
    gateway::FormFields::parse(text, fields);
    if (fields.size() - before > gateway::FormFieldCount::kMostFields) std::abort();
}

// The body decoded as the simulator decodes a form, its fields counted as it comes, against the same
// body decoded whole: the count stops it exactly when the whole holds too many fields.
void readForm(std::string_view coding, const std::string& body, HttpFuzzFields& fields) {
    std::string whole;
    const gateway::ContentDecoder::Result wholeResult =
        gateway::ContentDecoder::decode(coding, body, kHttpFuzzMaxBody, whole);
    if (wholeResult == gateway::ContentDecoder::Result::Decoded && whole.size() > kHttpFuzzMaxBody)
        std::abort();
    gateway::FormFieldCount count;
    std::string form;
    const gateway::ContentDecoder::Result result = gateway::ContentDecoder::decode(
        coding, body, kHttpFuzzMaxBody, form, [&count](std::string_view piece) { return count.add(piece); });
    if (wholeResult == gateway::ContentDecoder::Result::Decoded) {
        const bool tooMany = gateway::FormFieldCount::tooMany(whole);
        if (tooMany != (result == gateway::ContentDecoder::Result::Refused)) std::abort();
        if (!tooMany && form != whole) std::abort();
    }
    // A body that nothing keeps is judged as one that is kept.
    gateway::FormFieldCount verified;
    if (gateway::ContentDecoder::verify(coding, body, kHttpFuzzMaxBody, [&verified](std::string_view piece) {
            return verified.add(piece);
        }) != result)
        std::abort();
    if (result == gateway::ContentDecoder::Result::Decoded) readFields(form, fields);
}

void takeRequest(gateway::RequestReader& reader) {
    gateway::FramedRequest request = reader.take();
    if (request.body.size() > kHttpFuzzMaxBody) std::abort();
    HttpFuzzFields fields;
    const size_t question = request.target.find('?');
    if (question != std::string::npos)
        readFields(std::string_view(request.target).substr(question + 1), fields);
    readForm(request.header("Content-Encoding"), request.body, fields);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto budget = std::make_shared<gateway::RequestBudget>(2 * kHttpFuzzMaxBody);
    {
        gateway::RequestReader reader(kHttpFuzzMaxBody, budget);
        std::string input;
        for (size_t at = 0; at < bytes.size(); at += piece) {
            input.append(bytes.substr(at, piece));
            gateway::RequestReader::Status status = reader.read(input);
            while (status == gateway::RequestReader::Status::Ready) {
                (void)reader.takeContinueWanted();
                takeRequest(reader);
                status = reader.read(input);
            }
            if (status != gateway::RequestReader::Status::NeedMore) break; // a refusal closes the connection
        }
    }
    if (budget->held() != 0) std::abort();
    return 0;
}
