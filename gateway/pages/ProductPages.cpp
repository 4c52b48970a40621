/*
 * Answers GET requests for a product's description page or its picture, both made from the record
 * that the number in the path names. The path is matched before the store is touched, so other
 * requests leave with nothing at little cost. The record is returned by value from under the
 * state's lock, and the HTML or the drawing is made after that lock is released.
 */
#include "gateway/pages/ProductPages.h"

#include "gateway/pages/Html.h"
#include "gateway/pages/PictureCache.h"
#include "gateway/pages/ProductArt.h"
#include "gateway/server/SimulatorState.h"
#include "gateway/store/ProductRecords.h"
#include "gateway/support/Regex.h"

namespace gateway {

namespace {

std::optional<Product> findProduct(SimulatorState& state, const std::string& id) {
    std::lock_guard guard(state.lock);
    return ProductRecords(*state.store).product(id);
}

std::string kindName(const std::string& productType) {
    if (productType == "2") return "标准金";
    if (productType == "1") return "文化金";
    return "其它";
}

HttpReply descriptionPage(const Product& product) {
    std::string content =
        "<h1>" + escapeHtml(product.name) + "</h1>\n<p>" + escapeHtml(product.des) + "</p>\n";
    content += "<ul>\n<li>类别：" + escapeHtml(kindName(product.productType)) + "</li>\n";
    content += "<li>纯度：" + escapeHtml(product.quality) + "</li>\n";
    content += "<li>克重：" + escapeHtml(product.weight) + "克</li>\n";
    content += "<li>尺寸：" + escapeHtml(product.size) + "</li>\n</ul>\n";
    content += "<p>每件产品均附质检证书，快递全程保价，也可到门店自提。</p>\n";
    return HttpReply::html(htmlPage(product.name, content));
}

} // namespace

std::optional<HttpReply> answerProductPage(SimulatorState& state, const HttpRequest& request) {
    if (request.method != "GET") return std::nullopt;
    // Six digits at most keep std::stoi below within an int: the largest number is 999999.
    static const std::regex kPagePath("/product/([0-9]{1,6})\\.html");
    static const std::regex kPicturePath("/img/product([0-9]{1,6})\\.png");
    std::smatch match;
    // The picture pattern is tried only when the page pattern has failed, so match[1] holds the
    // digits of whichever matched.
    const bool page = std::regex_match(request.path, match, kPagePath);
    if (!page && !std::regex_match(request.path, match, kPicturePath)) return std::nullopt;
    const std::string id = match[1].str();
    std::optional<Product> product = findProduct(state, id);
    if (!product) return HttpReply::notFound();
    if (page) return descriptionPage(*product);
    // Drawn once for its kind and number, and kept.
    const int number = std::stoi(id);
    // The kind is part of the key, so a product whose kind changes is drawn anew instead of being
    // answered with the kept picture.
    const std::string& kind = product->productType;
    return HttpReply::png(
        *state.pictures.picture(PictureCache::keyOf({"product", std::to_string(number), kind}),
                                [&] { return productPng(kind, number); }));
}

} // namespace gateway
