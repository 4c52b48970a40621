/*
 * Rewrites an action's real answer into one of a fixed set of malformed shapes. isForm lets the
 * fault plan refuse unknown names early; apply then picks the branch by name and changes either
 * the body or the response code in place. A name added to forms() needs a branch in apply as well,
 * because apply leaves the answer unchanged for a name it does not know.
 */
#include "gateway/control/HostileAnswer.h"

#include "gateway/protocol/Answer.h"

#include <algorithm>

namespace gateway {

namespace {

using Json = nlohmann::json;

constexpr int kNesting = 1000;
constexpr size_t kBigBodyBytes = 2 * 1024 * 1024;

// Keeps the keys and replaces only the values; a body that is not an object stays as it is.
void replaceFields(Json& body, const Json& value) {
    if (!body.is_object()) return;
    for (auto& item : body.items())
        item.value() = value;
}

// Each list of the body, and each list one object further down ("data": {"list": [...]}), holds texts
// instead of its items.
void listsOfTexts(Json& value, int depth) {
    if (value.is_array()) {
        for (Json& item : value)
            item = "item";
        return;
    }
    // The body is depth 0, so {"data": {"list": [1, 2]}} reaches the list at depth 2 and turns it
    // into ["item", "item"], while an object at depth 2 is not entered. A list keeps its length.
    if (!value.is_object() || depth > 1) return;
    for (auto& item : value.items())
        listsOfTexts(item.value(), depth + 1);
}

// Built from the inside out, without recursion: the innermost list is empty and counts as a level,
// so 3 gives [[[]]].
Json nested(int levels) {
    Json value = Json::array();
    for (int i = 1; i < levels; ++i)
        value = Json::array({std::move(value)});
    return value;
}

} // namespace

const std::vector<std::string>& HostileAnswer::forms() {
    static const std::vector<std::string> all = {"bodyMissing", "bodyNull",   "bodyList",     "bodyText",
                                                 "bodyNumber",  "fieldsNull", "fieldsNumber", "fieldsObject",
                                                 "fieldsList",  "itemsText",  "nested1000",   "body2MB",
                                                 "codeNumber",  "codeText",   "codeFloat"};
    return all;
}

bool HostileAnswer::isForm(const std::string& form) {
    return std::find(forms().begin(), forms().end(), form) != forms().end();
}

void HostileAnswer::apply(const std::string& form, Answer& answer) {
    Json& body = answer.body;
    if (form == "bodyMissing")
        body = Json(Json::value_t::discarded);
    else if (form == "bodyNull")
        body = nullptr;
    else if (form == "bodyList")
        body = Json::array({body});
    else if (form == "bodyText")
        body = "body";
    else if (form == "bodyNumber")
        body = 7;
    else if (form == "fieldsNull")
        replaceFields(body, nullptr);
    else if (form == "fieldsNumber")
        replaceFields(body, 12345.678);
    else if (form == "fieldsObject")
        replaceFields(body, Json{{"x", "1"}});
    else if (form == "fieldsList")
        replaceFields(body, Json::array({"1", 2}));
    else if (form == "itemsText")
        listsOfTexts(body, 0);
    else if (form == "nested1000")
        body["nested"] = nested(kNesting);
    else if (form == "body2MB")
        body["padding"] = std::string(kBigBodyBytes, 'x');
    else if (form == "codeNumber")
        answer.respCode = 200;
    else if (form == "codeText")
        answer.respCode = "200";
    else if (form == "codeFloat")
        answer.respCode = 200.0;
}

} // namespace gateway
