#include "tests/promotions/PromotionsFixture.h"

#include "promotions/RedPacketForm.h"
#include "promotions/RedPacketViewController.h"
#include "promotions/TransactionViewController.h"
#include "promotions/giveTableViewCell.h"

#include "platform/render/Frame.h"
#include "platform/render/Renderer.h"
#include "platform/render/TablePainter.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

ui::Rect layoutInWindow(const ui::View& view) {
    return view.convertRectTo(view.bounds(), nullptr);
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
    struct Drawn {
        const char* what;
        std::shared_ptr<ui::View> view;
    };
    // Where a view draws, in window points: the box of the pixels that change when it is hidden;
    // empty when it draws nothing.
    ui::Rect inkOf(ui::View& view, const render::Frame& shown) {
        view.setHidden(true);
        const render::Frame without = paint();
        view.setHidden(false);
        int left = shown.width(), top = shown.height(), right = -1, bottom = -1;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != without.pixel(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        if (right < 0) return {};
        return {left / kScale, top / kScale, (right + 1 - left) / kScale, (bottom + 1 - top) / kScale};
    }
    // No two of the views draw over each other.
    void expectInkApart(const std::vector<Drawn>& views) {
        const render::Frame shown = paint();
        std::vector<ui::Rect> inks;
        for (const Drawn& drawn : views)
            inks.push_back(drawn.view->isHidden() || drawn.view->alpha() == 0 ? ui::Rect{}
                                                                              : inkOf(*drawn.view, shown));
        for (size_t i = 0; i < views.size(); ++i)
            for (size_t j = i + 1; j < views.size(); ++j)
                EXPECT_FALSE(inks[i].intersects(inks[j]))
                    << views[i].what << " and " << views[j].what << " draw over each other";
    }
    // Three sent packets, newest first: a lucky one claimed once of three, one of two claimed whole
    // (`takenGrams` in all) and a third of yesterday, expired; the sent list is then opened on them.
    std::shared_ptr<TransactionViewController> openThreeSentPackets(const std::string& takenGrams) {
        launchWithGold("100");
        control("POST", "/control/customers", {{"phone", "13900000006"}, {"password", "abc123"}});
        sendAs(kPhone, "1", "0.5", 1);
        control("POST", "/control/clock", {{"advance", 25 * 3600}});
        const std::string taken = sendAs(kPhone, "1", takenGrams, 2)["packetId"];
        claim(taken, kFriend);
        claim(taken, "13900000006");
        const std::string lucky = sendAs(kPhone, "2", "0.9", 3)["packetId"];
        claim(lucky, kFriend);
        return openMyPackets();
    }
    // The sent list's row, scrolled to the top and laid out.
    std::shared_ptr<giveTableViewCell> sentRow(int row) {
        auto table = std::dynamic_pointer_cast<ui::TableView>(
            driver->findByTag(TransactionViewController::kSentTableTag));
        if (!table) return nullptr;
        table->scrollToRow({0, row}, ui::TableViewScrollPosition::Top, false);
        settle();
        auto cell = std::dynamic_pointer_cast<giveTableViewCell>(table->cellForRow({0, row}));
        if (cell) cell->layoutIfNeeded();
        return cell;
    }
};

// An opened packet's greyed button still reads "拆" clearly on its disc.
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
}

// The received packets: the rows are cards with lines between them, as the table draws them under
// its rows; the empty footer adds no rows of its own.
TEST_P(RedPacketLayout, ReceivedPacketsHaveLinesBetweenTheirRows) {
    launchWithGold("0");
    receiveShare("2", "1");
    receiveShare("1", "0.4");
    openRedPackets();
    ASSERT_TRUE(driver->tap(driver->findByTag(RedPacketViewController::kOpenButtonTag)));
    driver->advance(4);
    auto page = std::dynamic_pointer_cast<RedPacketViewController>(driver->topController());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->m_getRedPackstList.size(), 2u);
    auto table = std::dynamic_pointer_cast<ui::TableView>(
        driver->findByTag(RedPacketViewController::kReceivedTableTag));
    ASSERT_TRUE(table);
    EXPECT_EQ(table->separatorStyle, ui::TableViewSeparatorStyle::SingleLine);
    ASSERT_TRUE(table->tableFooterView());
    EXPECT_EQ(table->tableFooterView()->frame().height(), 0);
    const render::Frame frame = paint();

    // Beside the first card, on the first row's last line, the line between the rows shows.
    auto cell = table->cellForRow({0, 0});
    ASSERT_TRUE(cell);
    std::shared_ptr<ui::View> card;
    for (const auto& view : cell->contentView()->subviews())
        if (std::dynamic_pointer_cast<ui::ImageView>(view) && !card) card = view;
    ASSERT_TRUE(card);
    const ui::Rect cardFrame = layoutInWindow(*card);
    const double lastLine = layoutInWindow(*cell).maxY() - 0.5 / kScale;
    for (double x = cardFrame.maxX() + 0.5; x < table->frame().width(); x += 0.5)
        ASSERT_TRUE(
            isLayoutNear(layoutRgbAt(frame, kScale, {x, lastLine}), render::TablePainter::kSeparatorColor))
            << "no line between the rows at x " << x;
}

// Both forms: the captions at x 20 and the units, white with corner 8; the inputs between them, white,
// as wide as given; the hints under the rows; the greeting with its placeholder at its top left; the
// total (the ordinary form's), the button and the footer.
TEST_P(RedPacketLayout, FormsStandWhereTheyAreGiven) {
    launchWithGold("12");
    openRedPackets();
    ASSERT_TRUE(driver->tapText("我要发红包"));
    driver->advance(1);
    const ui::Size screen = ui::DeviceProfile::current().screenSize;
    const double w = screen.width, h = screen.height, s = w / 375;
    const ui::Color grey{0.69, 0.69, 0.69};
    const ui::Color hintGrey{0.55, 0.54, 0.54};
    struct Form {
        const char* card;
        double countTop;
        const char* weightCaption;
        double weightCaptionWidth;
        const char* weightHint;
        double footerFromBottom;
    };
    for (const Form& f : {Form{"拼手气红包", 50, "总克重", 60, "每人可领一个，克重随机", 110},
                          Form{"普通红包", 30, "单个克重", 70, "每人可领一个，克重固定", 100}}) {
        SCOPED_TRACE(f.card);
        ASSERT_TRUE(driver->tapText(f.card));
        driver->advance(1);
        auto form = std::dynamic_pointer_cast<RedPacketForm>(driver->topController());
        ASSERT_TRUE(form);
        auto labelOf = [&](const std::string& text) {
            std::shared_ptr<ui::Label> found;
            for (const auto& view : form->_scrollView->subviews())
                if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && label->text() == text)
                    found = label;
            return found;
        };
        auto expectWhiteCorner = [](const ui::View& view) {
            EXPECT_EQ(view.backgroundColor(), ui::Color::whiteColor());
            EXPECT_EQ(view.layer().cornerRadius, 8);
        };
        auto expectInput = [&](const ui::TextField& field, const ui::Rect& frame) {
            EXPECT_EQ(field.frame(), frame);
            EXPECT_EQ(field.backgroundColor(), ui::Color::whiteColor());
            EXPECT_EQ(field.textAlignment, ui::TextAlignment::Right);
            EXPECT_EQ(field.font, ui::Font::systemFont(16 * s));
            EXPECT_EQ(field.layer().borderColor, ui::Color::clear());
        };
        struct Row {
            std::shared_ptr<ui::Label> caption;
            std::shared_ptr<ui::TextField> input;
            const char* captionText;
            double top, captionWidth, inputWidth;
            const char* unit;
            const char* hint;
        };
        const double countHintBottom = f.countTop + 50 * s + 40 * s;
        const double weightTop = countHintBottom + 5;
        for (const Row& row :
             {Row{form->_countLable, form->_countTextFiled, "红包个数", f.countTop, (w - 40) / 2 - 20,
                  (w - 40) / 2 - 20, "个", "每人可领一个"},
              Row{form->_weightLable, form->_weightTextFiled, f.weightCaption, weightTop,
                  f.weightCaptionWidth, w - f.weightCaptionWidth - 80, "克", f.weightHint}}) {
            SCOPED_TRACE(row.captionText);
            EXPECT_EQ(row.caption->text(), row.captionText);
            EXPECT_EQ(row.caption->frame(), (ui::Rect{20, row.top, row.captionWidth, 50 * s}));
            EXPECT_EQ(row.caption->textAlignment(), ui::TextAlignment::Left);
            expectWhiteCorner(*row.caption);
            expectInput(*row.input, {20 + row.captionWidth, row.top, row.inputWidth, 50 * s});
            auto unit = labelOf(row.unit);
            ASSERT_TRUE(unit);
            EXPECT_EQ(unit->frame(), (ui::Rect{20 + row.captionWidth + row.inputWidth, row.top, 40, 50 * s}));
            EXPECT_EQ(unit->textAlignment(), ui::TextAlignment::Center);
            expectWhiteCorner(*unit);
            auto hint = labelOf(row.hint);
            ASSERT_TRUE(hint);
            EXPECT_EQ(hint->frame(), (ui::Rect{20, row.top + 50 * s, w - 40, 40 * s}));
            EXPECT_EQ(hint->font(), ui::Font::systemFont(15));
            EXPECT_EQ(hint->textColor(), hintGrey);
        }

        const ui::Rect greeting{20, weightTop + 50 * s + 40 * s + 5, w - 40, 80 * s};
        EXPECT_EQ(form->_messageTextView->frame(), greeting);
        EXPECT_EQ(form->_messageTextView->layer().cornerRadius, 8);
        EXPECT_EQ(form->_messageTextView->layer().borderColor, ui::Color::clear());
        EXPECT_EQ(form->_messageTextView->font, ui::Font::systemFont(16 * s));
        EXPECT_EQ(form->_placeHolderLable->frame(), (ui::Rect{0, 0, w - 20, 40 * s}));
        EXPECT_EQ(form->_placeHolderLable->text(), "财源滚滚，万事如意！");
        EXPECT_EQ(form->_placeHolderLable->font(), form->_messageTextView->font);
        EXPECT_EQ(form->_placeHolderLable->textColor(), grey);
        EXPECT_EQ(form->_placeHolderLable->alpha(), 0.5);

        double buttonTop = greeting.maxY() + 30;
        if (form->_totalGramShowLabel) {
            EXPECT_EQ(form->_totalGramShowLabel->frame(), (ui::Rect{0, greeting.maxY() + 10, w, 50}));
            EXPECT_EQ(form->_totalGramShowLabel->font(), ui::Font::systemFont(25));
            buttonTop = form->_totalGramShowLabel->frame().maxY() + 10;
        }
        EXPECT_EQ(form->_sureButton->frame(), (ui::Rect{40, buttonTop, w - 80, 40 * s}));
        EXPECT_EQ(form->_sureButton->backgroundColor(), grey);
        EXPECT_EQ(form->_sureButton->layer().cornerRadius, 6);
        EXPECT_EQ(form->_bottomLable->frame(), (ui::Rect{0, h - f.footerFromBottom, w, 30 * s}));
        EXPECT_EQ(form->_bottomLable->font(), ui::Font::systemFont(18 * s));
        driver->goBack();
        driver->advance(1);
    }
}

// My sent packets: the tabs, the indicator, the header with its texts in their fonts, and each row's
// labels and chevron where they are given. The total of a row stands right-aligned in (W − 180, 15,
// 135, 35), which runs past the chevron's left edge at 265: on a 320-point phone its text always
// reaches the chevron there, so the frame moves left to end 5 points before the chevron; on the wider
// phones these short totals leave it where it is given.
TEST_P(RedPacketLayout, SentPacketsStandWhereTheyAreGiven) {
    auto records = openThreeSentPackets("1.2");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->m_redPackstList.size(), 3u);

    const double w = ui::DeviceProfile::current().screenSize.width, s = w / 375;
    for (int i = 0; i < 2; ++i) {
        auto tab = driver->findByTag(666 + i);
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->frame(), (ui::Rect{i * w / 2, 0, w / 2, 50}));
    }
    auto header = records->_headerView;
    EXPECT_EQ(header->frame(), (ui::Rect{0, 50 + 3 * s, w, 150 * s}));
    EXPECT_EQ(records->_sumGiveLable->frame(), (ui::Rect{50, 10, w - 100, 40 * s}));
    EXPECT_EQ(records->_sumGiveLable->font(), ui::Font::systemFont(22));
    const ui::Rect total = records->_sumWeightLable->frame();
    const ui::Size measured =
        ui::TextMeasurer::measure(records->_sumWeightLable->text(), ui::Font::systemFont(40));
    EXPECT_EQ(total.size, measured);
    const double belowHeading = records->_sumGiveLable->frame().maxY();
    EXPECT_NEAR(total.y(), belowHeading, 1e-9);
    EXPECT_NEAR(total.midX(), w / 2, 1e-9);
    EXPECT_EQ(records->_sumWeightLable->font(), ui::Font::systemFont(40));
    EXPECT_EQ(records->_unitLable->frame(),
              (ui::Rect{total.maxX(), belowHeading + 10, w - 100 - total.width(), 40}));
    EXPECT_EQ(records->_unitLable->font(), ui::Font::systemFont(20));
    EXPECT_EQ(records->_sumCountLable->frame(), (ui::Rect{50, 10 + 90 * s, w - 100, 40 * s}));
    EXPECT_EQ(records->_sumCountLable->font(), ui::Font::systemFont(22));
    EXPECT_EQ(records->_sumCountLable->text(), "3个红包");

    const bool narrow = w == 320;
    const ui::Rect weight = narrow ? ui::Rect{125, 15, 135, 35} : ui::Rect{w - 180, 15, 135, 35};
    for (int row = 0; row < 3; ++row) {
        auto cell = sentRow(row);
        ASSERT_TRUE(cell) << "row " << row;
        SCOPED_TRACE(cell->_weightLable->text());
        const ui::Size name = ui::TextMeasurer::measure(cell->_nameLable->text(), ui::Font::systemFont(20));
        EXPECT_EQ(cell->_nameLable->frame(), (ui::Rect{{20, 15}, name}));
        EXPECT_EQ(cell->_nameLable->font(), ui::Font::systemFont(20 * s));
        EXPECT_EQ(cell->_weightLable->frame(), weight);
        EXPECT_EQ(cell->_weightLable->font(), ui::Font::systemFont(20 * s));
        EXPECT_EQ(cell->_dataLable->frame(), (ui::Rect{20, 50, 150, 35}));
        EXPECT_EQ(cell->_dataLable->font(), ui::Font::systemFont(16 * s));
        EXPECT_EQ(cell->_getLable->frame(), (ui::Rect{170, 50, 50, 35}));
        EXPECT_EQ(cell->_countLable->frame(), (ui::Rect{220, 50, 35, 35}));
        EXPECT_EQ(cell->_countLable->font(), ui::Font::systemFont(17 * s));
        EXPECT_EQ(cell->_imageView->frame(), (ui::Rect{265, 35, 15, 30}));
        EXPECT_EQ(cell->_noticeLable->frame(), (ui::Rect{20 + name.width, 20, 55, 18 * s}));
    }
}

// Nothing a sent packet shows runs into anything else, the chevron included, by the pixels each
// draws: the header's heading, total, unit and count, and each row's texts and chevron, with a long
// total on one row (its text reaches the chevron on every phone, so the list's totals move before it).
TEST_P(RedPacketLayout, SentPacketsDrawNothingOverAnything) {
    auto records = openThreeSentPackets("24.682");
    ASSERT_TRUE(records);
    ASSERT_EQ(records->m_redPackstList.size(), 3u);
    expectInkApart({{"the heading", records->_sumGiveLable},
                    {"the total", records->_sumWeightLable},
                    {"the unit", records->_unitLable},
                    {"the count", records->_sumCountLable}});

    std::vector<std::string> seen;
    for (int row = 0; row < 3; ++row) {
        auto cell = sentRow(row);
        ASSERT_TRUE(cell) << "row " << row;
        SCOPED_TRACE(cell->_weightLable->text());
        expectInkApart({{"the kind", cell->_nameLable},
                        {"the badge", cell->_noticeLable},
                        {"the total", cell->_weightLable},
                        {"the time", cell->_dataLable},
                        {"the state", cell->_getLable},
                        {"the count", cell->_countLable},
                        {"the chevron", cell->_imageView}});
        seen.push_back(cell->_countLable->text() + cell->_getLable->text() + cell->_noticeLable->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1/3", "2/2已领完", "0/1已过期"}));
}

// The totals of the sent list stand in one column. A total, right-aligned in (W − 180, 15, 135, 35),
// reaches the chevron (265 to 280) when its text is wider than the room right of the chevron: 50
// points on iphone6 (at 20 pt), 89 on iphone6plus (at 22.08 pt), none on a 320-point phone. When any
// total of a list reaches it, every row of the list stands at the frame moved to end 5 points before
// the chevron, (125, 15, 135, 35); when none does, every row keeps (W − 180, 15, 135, 35). On iphone6
// "1克" (31.1 points wide) leaves the room while "0.25克" (58.9) fills it; on iphone6plus "0.25克"
// (65.0) leaves it while "24.682克" (89.5) fills it.
TEST_P(RedPacketLayout, SentTotalsStandInOneColumn) {
    const std::string phone = GetParam();
    struct Case {
        std::vector<std::string> totals;
        // The phones on which the list's totals stand before the chevron.
        std::vector<std::string> movedOn;
    };
    const std::vector<std::string> narrow{"iphone4", "iphone5"};
    const std::vector<std::string> all{"iphone4", "iphone5", "iphone6", "iphone6plus"};
    const std::vector<Case> cases{
        {{"1", "0.25"}, {"iphone4", "iphone5", "iphone6"}},
        {{"1", "0.25", "24.682"}, all},
        {{"1", "3"}, narrow},
    };
    int sender = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.totals));
        // Each list is a customer's of its own.
        const std::string customer = "1390000010" + std::to_string(sender++);
        control("POST", "/control/customers",
                {{"phone", customer}, {"password", "abc123"}, {"balances", {{"gold_active", "100"}}}});
        for (const std::string& grams : c.totals)
            sendAs(customer, "1", grams, 1);
        relaunchAs(customer);
        auto records = openMyPackets();
        ASSERT_TRUE(records);
        ASSERT_EQ(records->m_redPackstList.size(), c.totals.size());
        const double w = ui::DeviceProfile::current().screenSize.width;
        const bool moved = std::find(c.movedOn.begin(), c.movedOn.end(), phone) != c.movedOn.end();
        const ui::Rect column = moved ? ui::Rect{125, 15, 135, 35} : ui::Rect{w - 180, 15, 135, 35};
        for (int row = 0; row < static_cast<int>(c.totals.size()); ++row) {
            auto cell = sentRow(row);
            ASSERT_TRUE(cell) << "row " << row;
            EXPECT_EQ(cell->_weightLable->frame(), column) << cell->_weightLable->text();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, RedPacketLayout,
                         ::testing::Values("iphone4", "iphone5", "iphone6", "iphone6plus"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
