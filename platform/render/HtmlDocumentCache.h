#pragma once

#include "platform/render/HtmlDocument.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>

namespace render {

// The pages parsed lately, so that repainting a web view does not parse its HTML again.
class HtmlDocumentCache {
public:
    std::shared_ptr<const HtmlDocument> document(const std::string& html);

private:
    static constexpr std::size_t kCapacity = 8;
    std::deque<std::pair<std::string, std::shared_ptr<const HtmlDocument>>> m_entries; // newest first
};

} // namespace render
