#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>

namespace gateway {

struct Answer;

// The page a list request asks for, read strictly from its paging fields. Every action that answers a
// list by pages reads its fields through this one reader, so no action multiplies an unchecked number.
class Paging {
public:
    struct Rules {
        std::string pageKey = "pageNo";
        std::string sizeKey = "pageSize"; // empty: every page holds defaultSize
        long long defaultSize = 10;
        long long maxSize = 100;
        // Whether both fields must be given; otherwise an absent field takes page 1 or defaultSize.
        bool required = false;
        // Whether a page below 1 is refused; otherwise it is merely empty.
        bool pageFromOne = false;
    };

    // An absent (or null) field takes page 1 or the default size, unless the rules require it. A present
    // field must be a whole number: a JSON integer or a text of decimal digits with an optional minus.
    // Anything else (a float, "1.5", " 2", "2a", an object) is refused with nothing. A size outside
    // 1 ... maxSize is refused too. A page too large to count reads as a page beyond any list.
    static std::optional<Paging> read(const nlohmann::json& body, const Rules& rules);
    static std::optional<Paging> read(const nlohmann::json& body);
    // The rules of the lists that name their fields "page" and "size": pages from 1.
    static Rules pageAndSize(long long defaultSize, bool required);
    // The refusal an action answers for a field `read` refused.
    static Answer refusal();

    long long page() const { return m_page; }
    long long size() const { return m_size; }
    // Whether the page holds nothing whatever the list: a page below 1 or beyond any list's length.
    // offset() may only be used when it does not.
    bool outOfRange() const;
    // How many items come before the page: (page - 1) * size.
    long long offset() const { return (m_page - 1) * m_size; }

private:
    Paging(long long page, long long size) : m_page(page), m_size(size) {}

    long long m_page;
    long long m_size;
};

} // namespace gateway
