#pragma once

#include "platform/foundation/HtmlText.h"

#include <string>
#include <string_view>

namespace gateway {

using foundation::escapeHtml;

// The simulator's house style, for browsers and the application's web view alike: a light grey page,
// white cards with rounded corners, small grey notes, large amounts in the application's orange, tables
// of order lines with the values to the right, and links shown as buttons (primary: orange; secondary:
// white with a grey border), their plain links inside them unchanged.
inline constexpr std::string_view kHouseStyle =
    "body{font-family:sans-serif;margin:0;padding:12px;background:#f2f2f7;color:#333}"
    "h1{font-size:20px;text-align:center;margin:0 0 4px}h2{font-size:17px;margin:12px 0 4px}"
    "a{color:#ea6e09}li{margin:8px 0}"
    ".card{background:#fff;border-radius:10px;padding:12px 16px;margin:0 0 10px}"
    ".note{color:#999;font-size:13px}.centre{text-align:center}"
    ".price{font-size:28px;color:#fd7a59}"
    ".amount{font-size:36px;font-weight:bold;color:#ea6e09;text-align:center}"
    ".headline{font-size:17px;font-weight:bold}.headline a{color:#333;text-decoration:none}"
    "table.lines{width:100%;border-collapse:collapse}"
    ".lines th{font-weight:normal;color:#888;text-align:left;padding:6px 0}"
    ".lines td{text-align:right;padding:6px 0}.lines td.due{color:#ea6e09;font-weight:bold}"
    ".button{border-radius:22px;padding:11px;text-align:center;font-size:17px;margin:0 0 10px}"
    ".button a{display:block;text-decoration:none}"
    ".primary{background:#ea6e09}.primary a{color:#fff}"
    ".secondary{background:#fff;border:1px solid #ddd}.secondary a{color:#666}"
    "form{background:#fff;border-radius:10px;padding:14px 16px;margin:0 0 12px}"
    "input{font-size:16px;padding:8px;border:1px solid #ddd;border-radius:6px;width:60%}"
    "button{font-size:16px;padding:9px 16px;border:0;border-radius:20px;background:#ea6e09;color:#fff}";

// A plain link: the address and the text, both escaped.
inline std::string htmlLink(const std::string& href, const std::string& text) {
    return "<a href=\"" + escapeHtml(href) + "\">" + escapeHtml(text) + "</a>";
}

// A small page in the simulator's house style.
inline std::string htmlPage(std::string_view title, std::string_view content) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>";
    page += escapeHtml(title);
    page += "</title><style>";
    page += kHouseStyle;
    page += "</style></head><body>\n";
    page += content;
    page += "\n</body></html>\n";
    return page;
}

} // namespace gateway
