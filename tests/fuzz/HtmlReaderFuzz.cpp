// The HTML reader of web views: any bytes give a document with a title, links and text blocks.
#include "platform/ui/HtmlDocument.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ui::HtmlDocument document(std::string(reinterpret_cast<const char*>(data), size));
    std::size_t total = document.title().size();
    for (const auto& link : document.links())
        total += link.href.size() + link.text.size();
    for (const auto& block : document.blocks())
        for (const auto& run : block.links)
            total += run.byteEnd - run.byteStart;
    volatile std::size_t sink = total; // keeps the reading from being optimised away
    (void)sink;
    return 0;
}
