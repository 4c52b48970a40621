#pragma once

#include "platform/foundation/HtmlText.h"

#include <string>
#include <string_view>

namespace gateway {

using foundation::escapeHtml;

// A small page in the simulator's plain house style.
inline std::string htmlPage(std::string_view title, std::string_view content) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    page += escapeHtml(title);
    page += "</title><style>body{font-family:sans-serif;margin:12px;color:#333}a{color:#ea6e09}"
            ".price{font-size:28px;color:#fd7a59}li{margin:8px 0}</style></head><body>\n";
    page += content;
    page += "\n</body></html>\n";
    return page;
}

} // namespace gateway
