/*
 * Text measuring, label sizing and UTF-16 ranges are checked against numbers worked out from the
 * font size. Measured sizes are compared within a tolerance or a range, while label origins, point
 * sizes set by a scale and range positions must match exactly.
 */
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ui;

TEST(TextMeasurer, ChineseCharactersAreAboutOneEmWide) {
    Size one = TextMeasurer::measure("金", Font::systemFont(20));
    Size four = TextMeasurer::measure("黄金账户", Font::systemFont(20));
    // A Chinese character is about as wide as the font size: 20 points for one and 80 for four.
    EXPECT_NEAR(one.width, 20, 1.0);
    EXPECT_NEAR(four.width, 80, 2.0);
    EXPECT_GT(one.height, 20);
    EXPECT_LT(one.height, 32);
    EXPECT_GT(TextMeasurer::measure("黄金账户", Font::boldSystemFont(20)).width, 0);
}

TEST(TextMeasurer, ALongTextInANarrowWidthGrowsOnlyInHeight) {
    std::string text = "收货地址：北京市朝阳区建国门外大街一号国贸大厦三十八层";
    Font font = Font::systemFont(14);
    Size line = TextMeasurer::measure(text, font);
    // The third argument is the width to wrap at. 27 characters of 14 points need about 378
    // points, so at 150, with ten to a line, they take three lines.
    Size wrapped = TextMeasurer::measure(text, font, 150);
    EXPECT_LE(wrapped.width, 150);
    EXPECT_GT(wrapped.height, 2 * TextMeasurer::lineHeight(font) - 1);
    EXPECT_GT(line.width, 150);
}

TEST(Label, SizeToFitOneLineUsesTheTextWidth) {
    auto label = make<Label>(Rect{10, 10, 10, 10});
    label->setFont(Font::systemFont(16));
    label->setText("实时金价");
    label->sizeToFit();
    EXPECT_NEAR(label->frame().width(), 64, 2);
    EXPECT_EQ(label->frame().origin, (Point{10, 10}));
    // A width equal to its own ceiling has no fraction.
    EXPECT_EQ(label->frame().width(), std::ceil(label->frame().width())) << "whole points";
}

TEST(Label, SizeToFitManyLinesWrapsAtTheWidthAndLineSpacingAddsHeight) {
    std::string note = "1. 卖出金价以提交时的实时金价为准。2. 卖出后资金将于下一个工作日到账。";
    auto plain = make<Label>(Rect{0, 0, 200, 0});
    // Zero lifts the limit on lines, so the label's width of 200 is what breaks the text.
    plain->setNumberOfLines(0);
    plain->setFont(Font::systemFont(13));
    plain->setText(note);
    plain->sizeToFit();
    auto spaced = make<Label>(Rect{0, 0, 200, 0});
    spaced->setNumberOfLines(0);
    spaced->setFont(Font::systemFont(13));
    AttributedString text(note);
    text.setLineSpacing(5);
    spaced->setAttributedText(text);
    spaced->sizeToFit();
    int lines = TextMeasurer::lineCount(plain->layoutSpec());
    ASSERT_GE(lines, 3);
    EXPECT_LE(plain->frame().width(), 200);
    // Spacing goes between lines and not after the last: three lines gain 2 * 5 = 10 points.
    EXPECT_NEAR(spaced->frame().height() - plain->frame().height(), 5.0 * (lines - 1), 1.0);
}

TEST(Label, ShrinksToFitItsWidthOnlyWhenAsked) {
    auto label = make<Label>(Rect{0, 0, 60, 20});
    label->setFont(Font::systemFont(20));
    label->setText("12345.6789克");
    EXPECT_EQ(label->displayedPointSize(), 20);
    label->setAdjustsFontSizeToFitWidth(true);
    double size = label->displayedPointSize();
    EXPECT_LT(size, 20);
    TextLayoutSpec spec = label->layoutSpec();
    // Zero removes the wrap width, so the text is measured as one line; otherwise wrapping could
    // hide a font that is still too big.
    spec.maxWidth = 0;
    EXPECT_LE(TextMeasurer::measure(spec).width, 60);
    label->setMinimumScaleFactor(0.9);
    // 20 * 0.9 = 18. The text would need a smaller size to fit 60 points, so the minimum scale
    // decides.
    EXPECT_EQ(label->displayedPointSize(), 18) << "never below the minimum scale";
}

TEST(AttributedString, RangesCountUtf16UnitsLikeTheCallers) {
    AttributedString text("年化3.5%");
    // Unit 5 is the percent sign, after two Chinese characters and "3.5".
    text.addFont({5, 1}, Font::systemFont(12));
    text.addColor({0, 2}, Color::gray());
    ASSERT_EQ(text.runs().size(), 2u);
    // Runs keep the order in which they were added, so the font comes first although the colour
    // starts earlier. Positions in a run are bytes: 6 for the Chinese characters and 3 for "3.5".
    EXPECT_EQ(text.runs()[0].byteStart, 6 + 3u); // two Chinese characters are 6 bytes
    EXPECT_EQ(text.runs()[0].byteLength, 1u);
    EXPECT_EQ(text.fontAt(9, Font::systemFont(20)).pointSize(), 12);
    // Byte 0 has a colour but no font of its own, so the fallback is returned.
    EXPECT_EQ(text.fontAt(0, Font::systemFont(20)).pointSize(), 20);
    EXPECT_EQ(text.length(), 6u);
}

TEST(TextRange, ReplacesAndCutsByUtf16Units) {
    EXPECT_EQ((TextRange{1, 1}.replace("黄金x", "银")), "黄银x");
    // The emoji takes units 1 and 2, so a cut at 2 would fall inside it and it is dropped whole.
    EXPECT_EQ(TextRange::prefix("a😀b", 2), "a") << "never splits a character";
    EXPECT_EQ(TextRange::utf16Length("a😀b"), 4u);
    // A length that runs past the end is shortened to what is there.
    EXPECT_EQ((TextRange{2, 5}.substring("abc")), "c");
}
