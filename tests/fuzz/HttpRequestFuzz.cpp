// The simulator's reading of HTTP requests from a connection's bytes: the strict head, the body by its
// framing (a stated length or chunks), the bound on bodies being read, a body's content coding and the
// fields of its query and form. The first byte sets the size of the pieces the bytes arrive in, so that
// a request split anywhere is read as the same one. What was read must hold together: a body within
// its limit, and every byte of the budget given back.
#include "gateway/server/ContentDecoder.h"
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

void takeRequest(gateway::RequestReader& reader) {
    gateway::FramedRequest request = reader.take();
    if (request.body.size() > kHttpFuzzMaxBody) std::abort();
    std::string decoded;
    const std::string_view coding = request.header("Content-Encoding");
    if (gateway::ContentDecoder::decode(coding, std::move(request.body), kHttpFuzzMaxBody, decoded) ==
            gateway::ContentDecoder::Result::Decoded &&
        decoded.size() > kHttpFuzzMaxBody)
        std::abort();
    std::multimap<std::string, std::string> fields;
    const size_t question = request.target.find('?');
    if (question != std::string::npos)
        gateway::FormFields::parse(std::string_view(request.target).substr(question + 1), fields);
    gateway::FormFields::parse(decoded, fields);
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
