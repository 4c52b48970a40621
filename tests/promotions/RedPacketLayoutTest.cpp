#include "tests/promotions/PromotionsFixture.h"

#include "promotions/RedPacketForm.h"
#include "promotions/RedPacketViewController.h"
#include "promotions/TransactionViewController.h"
#include "promotions/giveTableViewCell.h"

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// What a label shows: its text's box, placed by its alignment and centred vertically as the label
// paints it, within its bounds, in window coordinates.
ui::Rect layoutShownText(const ui::Label& label) {
    const ui::Rect bounds = label.bounds();
    const ui::Size measured = ui::TextMeasurer::measure(label.text(), label.layoutSpec().font);
    const double width = std::min(measured.width, bounds.width());
    double x = 0;
    if (label.textAlignment() == ui::TextAlignment::Center) x = (bounds.width() - width) / 2;
    if (label.textAlignment() == ui::TextAlignment::Right) x = bounds.width() - width;
    const ui::Rect text{x, (bounds.height() - measured.height) / 2, width, measured.height};
    return label.convertRectTo(text.intersection(bounds), nullptr);
}

ui::Rect layoutInWindow(const ui::View& view) {
    return view.convertRectTo(view.bounds(), nullptr);
}

struct LayoutPiece {
    std::string what;
    ui::Rect shown;
};

// Every piece lies within `area`, and no two overlap.
void expectLayoutApartWithin(const std::vector<LayoutPiece>& pieces, const ui::Rect& area,
                             const std::string& areaName) {
    for (const LayoutPiece& piece : pieces) {
        const ui::Rect& shown = piece.shown;
        EXPECT_TRUE(shown.minX() >= area.minX() - 0.5 && shown.maxX() <= area.maxX() + 0.5 &&
                    shown.minY() >= area.minY() - 0.5 && shown.maxY() <= area.maxY() + 0.5)
            << piece.what << " stands beyond " << areaName;
    }
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j) {
            const ui::Rect overlap = pieces[i].shown.intersection(pieces[j].shown);
            EXPECT_TRUE(overlap.width() < 0.5 || overlap.height() < 0.5)
                << pieces[i].what << " and " << pieces[j].what << " overlap in " << areaName;
        }
}

// A label's text, whole: a text cut short is a fault of its own.
void expectLayoutWhole(const ui::Label& label) {
    const double width = ui::TextMeasurer::measure(label.text(), label.layoutSpec().font).width;
    EXPECT_LE(width, label.bounds().width() + 0.5) << "\"" << label.text() << "\" is cut short";
}

void addLayoutShown(std::vector<LayoutPiece>& pieces, const std::string& what, const ui::Label& label) {
    if (label.text().empty() || label.alpha() == 0) return;
    expectLayoutWhole(label);
    pieces.push_back({what + " \"" + label.text() + "\"", layoutShownText(label)});
}

struct LayoutRgb {
    double red, green, blue;
};

LayoutRgb layoutRgbAt(const render::Frame& frame, double scale, ui::Point point) {
    const std::uint32_t p = frame.pixel(static_cast<int>(point.x * scale), static_cast<int>(point.y * scale));
    return {(p >> 16 & 0xFF) / 255.0, (p >> 8 & 0xFF) / 255.0, (p & 0xFF) / 255.0};
}

double layoutLuminance(const LayoutRgb& c) {
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// How far apart two colours stand for a reader, from 1 (the same) to 21 (black on white).
double layoutContrast(const LayoutRgb& a, const LayoutRgb& b) {
    const double la = layoutLuminance(a), lb = layoutLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLayoutWhite(const LayoutRgb& c) {
    return c.red > 0.99 && c.green > 0.99 && c.blue > 0.99;
}

bool isLayoutNear(const LayoutRgb& c, const ui::Color& expected) {
    return std::abs(c.red - expected.red()) < 0.02 && std::abs(c.green - expected.green()) < 0.02 &&
           std::abs(c.blue - expected.blue()) < 0.02;
}

// The red-packet screens on each phone the application knows.
class RedPacketLayout : public PromotionsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr double kScale = 2;

    harness::LaunchOptions launchOptions() override {
        harness::LaunchOptions options = PromotionsFixture::launchOptions();
        options.device = GetParam();
        return options;
    }
    // The screen as the customer sees it, status bar aside.
    render::Frame paint() {
        render::Renderer renderer;
        renderer.options.statusBar = false;
        return renderer.paint(*driver->window(), kScale);
    }
};

// My sent packets: the header's total, unit and count stand apart inside the header; each row's kind,
// badge, total, time, "已领完", count and chevron stand apart inside the row.
TEST_P(RedPacketLayout, SentPacketsKeepTheirTextsAndChevronApart) {
    launchWithGold("100");
    control("POST", "/control/customers", {{"phone", "13900000006"}, {"password", "abc123"}});
    sendAs(kPhone, "1", "0.5", 1);
    control("POST", "/control/clock", {{"advance", 25 * 3600}});
    const std::string taken = sendAs(kPhone, "1", "24.682", 2)["packetId"];
    claim(taken, kFriend);
    claim(taken, "13900000006");
    const std::string lucky = sendAs(kPhone, "2", "0.9", 3)["packetId"];
    claim(lucky, kFriend);
    auto records = openMyPackets();
    ASSERT_TRUE(records);
    ASSERT_EQ(records->m_redPackstList.size(), 3u);

    std::vector<LayoutPiece> header;
    addLayoutShown(header, "the heading", *records->_sumGiveLable);
    addLayoutShown(header, "the total", *records->_sumWeightLable);
    addLayoutShown(header, "the unit", *records->_unitLable);
    addLayoutShown(header, "the count", *records->_sumCountLable);
    ASSERT_EQ(header.size(), 4u);
    expectLayoutApartWithin(header, layoutInWindow(*records->_headerView), "the header");

    auto table =
        std::dynamic_pointer_cast<ui::TableView>(driver->findByTag(TransactionViewController::kSentTableTag));
    ASSERT_TRUE(table);
    std::vector<std::string> seen;
    for (int row = 0; row < 3; ++row) {
        table->scrollToRow({0, row}, ui::TableViewScrollPosition::Top, false);
        settle();
        auto cell = std::dynamic_pointer_cast<giveTableViewCell>(table->cellForRow({0, row}));
        ASSERT_TRUE(cell) << "row " << row;
        cell->layoutIfNeeded();
        std::vector<LayoutPiece> pieces;
        addLayoutShown(pieces, "the kind", *cell->_nameLable);
        addLayoutShown(pieces, "the badge", *cell->_noticeLable);
        addLayoutShown(pieces, "the total", *cell->_weightLable);
        addLayoutShown(pieces, "the time", *cell->_dataLable);
        addLayoutShown(pieces, "the state", *cell->_getLable);
        addLayoutShown(pieces, "the count", *cell->_countLable);
        SCOPED_TRACE(cell->_countLable->text());
        const ui::Rect chevron = layoutInWindow(*cell->_imageView);
        for (const LayoutPiece& piece : pieces)
            EXPECT_LE(piece.shown.maxX(), chevron.minX()) << "the chevron stands before " << piece.what;
        pieces.push_back({"the chevron", chevron});
        expectLayoutApartWithin(pieces, layoutInWindow(*cell), "the row");
        seen.push_back(cell->_countLable->text() + cell->_getLable->text() + cell->_noticeLable->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1/3", "2/2已领完", "0/1已过期"}));
}

// An opened packet's greyed button still reads "拆" clearly on its disc, and no row line runs past the
// card's rounded corners.
TEST_P(RedPacketLayout, AnOpenedPacketReadsClearlyOnItsCard) {
    launchWithGold("0");
    receiveShare("2", "1");
    openRedPackets();
    ASSERT_TRUE(driver->tap(driver->findByTag(RedPacketViewController::kOpenButtonTag)));
    driver->advance(4);
    auto page = std::dynamic_pointer_cast<RedPacketViewController>(driver->topController());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_getRedPackstList.at(0).open_redenvelope_status, "1");
    const render::Frame frame = paint();

    // The character against the disc beside it, the greatest contrast any of its pixels shows.
    const ui::Rect button = layoutInWindow(*driver->findByTag(RedPacketViewController::kOpenButtonTag));
    const ui::Point centre = button.center();
    const double radius = std::min(button.width(), button.height()) * 0.35;
    const LayoutRgb disc = layoutRgbAt(frame, kScale, {centre.x - radius * 0.9, centre.y});
    double strongest = 1;
    for (double y = centre.y - radius * 0.4; y <= centre.y + radius * 0.4; y += 0.5)
        for (double x = centre.x - radius * 0.4; x <= centre.x + radius * 0.4; x += 0.5)
            strongest = std::max(strongest, layoutContrast(disc, layoutRgbAt(frame, kScale, {x, y})));
    EXPECT_GE(strongest, 3.0) << "拆 on the opened packet's disc";

    // Beside the card, on the row's last line, the page shows its own background.
    auto table = std::dynamic_pointer_cast<ui::TableView>(
        driver->findByTag(RedPacketViewController::kReceivedTableTag));
    ASSERT_TRUE(table);
    auto cell = table->cellForRow({0, 0});
    ASSERT_TRUE(cell);
    std::shared_ptr<ui::View> card;
    for (const auto& view : cell->contentView()->subviews())
        if (std::dynamic_pointer_cast<ui::ImageView>(view) && !card) card = view;
    ASSERT_TRUE(card);
    const ui::Rect cardFrame = layoutInWindow(*card);
    const double lastLine = layoutInWindow(*cell).maxY() - 0.5 / kScale;
    for (double x = cardFrame.maxX() + 0.5; x < table->frame().width(); x += 0.5)
        ASSERT_TRUE(isLayoutNear(layoutRgbAt(frame, kScale, {x, lastLine}), *table->backgroundColor()))
            << "a line right of the card at x " << x;
}

// Both forms: each input row is one white card, with no page showing between its caption, input and
// unit, and the captions and the greeting's placeholder stand inside their white, clear of its edge.
TEST_P(RedPacketLayout, FormRowsAreWholeCardsWithTheirCaptionsInside) {
    launchWithGold("12");
    openRedPackets();
    ASSERT_TRUE(driver->tapText("我要发红包"));
    driver->advance(1);
    for (const char* card : {"拼手气红包", "普通红包"}) {
        SCOPED_TRACE(card);
        ASSERT_TRUE(driver->tapText(card));
        driver->advance(1);
        auto form = std::dynamic_pointer_cast<RedPacketForm>(driver->topController());
        ASSERT_TRUE(form);
        const render::Frame frame = paint();
        struct Row {
            std::shared_ptr<ui::Label> caption;
            std::shared_ptr<ui::View> input;
        };
        for (const Row& row : {Row{form->_countLable, form->_countTextFiled},
                               Row{form->_weightLable, form->_weightTextFiled}}) {
            SCOPED_TRACE(row.caption->text());
            expectLayoutWhole(*row.caption);
            const ui::Rect input = layoutInWindow(*row.input);
            // The white runs unbroken along the row's top and bottom, from the caption to the unit.
            const double left = layoutInWindow(*row.caption).minX() + 10, right = input.maxX() + 30;
            for (double y : {input.minY() + 1, input.maxY() - 1})
                for (double x = left; x <= right; x += 0.5)
                    ASSERT_TRUE(isLayoutWhite(layoutRgbAt(frame, kScale, {x, y})))
                        << "the page shows at x " << x << ", y " << y;
            // Where the white begins, left of the caption.
            double white = 0;
            while (white < input.minX() &&
                   !isLayoutWhite(layoutRgbAt(frame, kScale, {white, input.center().y})))
                white += 0.5;
            EXPECT_GE(layoutShownText(*row.caption).minX() - white, 10)
                << "the caption hugs the card's left edge";
        }
        const ui::Rect greeting = layoutInWindow(*form->_messageTextView);
        EXPECT_TRUE(isLayoutWhite(layoutRgbAt(frame, kScale, {greeting.minX() + 2, greeting.center().y})))
            << "the greeting's box";
        EXPECT_GE(layoutShownText(*form->_placeHolderLable).minX() - greeting.minX(), 5)
            << "the placeholder hugs the greeting's left edge";
        driver->goBack();
        driver->advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RedPacketLayout,
                         ::testing::Values("iphone4", "iphone5", "iphone6", "iphone6plus"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
