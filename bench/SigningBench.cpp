// The cost of signing a typical gateway request, set against raw MD5 of the same bytes, and of one
// decimal division at scale 4 as the trading screens do it.
#include "platform/decimal/Decimal.h"
#include "platform/security/MD5.h"

#if __has_include("platform/security/EnvelopeSignature.h")
#include "platform/security/EnvelopeSignature.h"
#define GOLD_HAS_ENVELOPE_SIGNATURE 1
#endif

#include "bench/RecordingReporter.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace {

using Json = nlohmann::json;

// A signing constant of the real length (121 letters and digits); its value does not matter here.
const std::string kConstant(121, 'k');

Json typicalHeader() {
    return {{"pda_model", "iPhone 8 Plus"},
            {"sys_version", "14.4.2"},
            {"app_version", "2.3.0"},
            {"userid", "201806150000123456"},
            {"token", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"},
            {"device_id", "201806150000123456"},
            {"phone", "13812345678"},
            {"pda_type", "ios"}};
}

// A delivery order with a long remark, so that the signed text is about 1 KB.
Json typicalBody() {
    std::string remark;
    while (remark.size() < 560)
        remark += "请在工作日送达，收货前电话联系。Deliver on a working day. ";
    return {{"userId", "201806150000123456"},
            {"buyType", "3"},
            {"goodsId", "GD20210615000001"},
            {"goodsNum", "2"},
            {"gram", "20.000"},
            {"Goldprice", "368.52"},
            {"money", "7370.40"},
            {"payGram", "5.1234"},
            {"couponId", "CP202106150001"},
            {"addressId", "AD202106150042"},
            {"receiver", "张三"},
            {"receiverPhone", "13812345678"},
            {"address", "上海市浦东新区世纪大道100号环球金融中心58楼"},
            {"deliveryType", "1"},
            {"userip", "192.168.1.1"},
            {"remark", remark},
            {"page", 1},
            {"size", 10}};
}

// Header values, then body values, each in byte order of their keys ("sign" left out), then the
// constant: the request channel's signed text.
std::string signedText(const Json& header, const Json& body) {
#ifdef GOLD_HAS_ENVELOPE_SIGNATURE
    return security::requestSignedText(header, body, kConstant);
#else
    std::string text;
    for (const Json* part : {&header, &body}) {
        std::map<std::string, const Json*> sorted;
        for (const auto& [key, value] : part->items())
            if (part != &header || key != "sign") sorted.emplace(key, &value);
        for (const auto& [key, value] : sorted)
            text += value->is_string() ? value->get<std::string>() : value->dump();
    }
    return text + kConstant;
#endif
}

std::string signature(const Json& header, const Json& body) {
    std::string text = signedText(header, body);
    return security::md5Hex(std::string_view(text).substr(0, text.find('\0')));
}

void BM_RequestSigning(benchmark::State& state) {
    const Json header = typicalHeader();
    const Json body = typicalBody();
    for (auto _ : state)
        benchmark::DoNotOptimize(signature(header, body));
    state.counters["signedBytes"] = static_cast<double>(signedText(header, body).size());
}
BENCHMARK(BM_RequestSigning);

void BM_RawMD5(benchmark::State& state) {
    const std::string text = signedText(typicalHeader(), typicalBody());
    for (auto _ : state)
        benchmark::DoNotOptimize(security::md5Hex(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_RawMD5);

// A weight from an amount: amount / price, rounded down to 4 decimals, read from and written as text.
void BM_DecimalDivisionScale4(benchmark::State& state) {
    for (auto _ : state) {
        decimal::Decimal quotient = decimal::Decimal::parse("7370.40") / decimal::Decimal::parse("368.52");
        benchmark::DoNotOptimize(quotient.rounded(4, decimal::RoundingMode::Down).toString());
    }
}
BENCHMARK(BM_DecimalDivisionScale4);

} // namespace

int main(int argc, char** argv) {
    RecordingReporter reporter;
    if (!reporter.runAll(argc, argv)) return 2; // an argument Google Benchmark does not know
    reporter.printRatio("request signing / raw MD5 of the same " +
                            std::to_string(signedText(typicalHeader(), typicalBody()).size()) + " bytes",
                        "BM_RequestSigning", "BM_RawMD5");
    double division = reporter.nanoseconds("BM_DecimalDivisionScale4");
    if (division > 0)
        std::printf("decimal division at scale 4 (parse, divide, round, print): %.0f ns\n", division);
    return 0;
}
