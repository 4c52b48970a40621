#include "tests/platform/render/RenderFixture.h"
#include "tests/platform/ui/PictureBytes.h"

#include "platform/render/TextBlock.h"

#include "platform/ui/Animation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PangoTextLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/VisualEffectView.h"

#include <pango/pangocairo.h>

#include <fstream>
#include <set>

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

class ViewRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer.options.statusBar = false;
    }

    static bool inked(std::uint32_t pixel) { return rgb(pixel) != kWhite; }
};

struct LabelCase {
    const char* name;
    std::string text;
    double fontSize;
    int lines;
    ui::TextAlignment alignment;
    bool shrinks;
};

// A label's text lands inside its frame, and nothing of it outside, whatever its alignment, wrapping,
// truncation or shrinking.
TEST_F(ViewRenderTest, LabelTextLandsInsideItsFrameAndNowhereElse) {
    const LabelCase cases[] = {
        {"short left", "金价", 17, 1, ui::TextAlignment::Left, false},
        {"centred", "实时金价 278.50", 15, 1, ui::TextAlignment::Center, false},
        {"right", "元/克", 15, 1, ui::TextAlignment::Right, false},
        {"cut at the tail", "一段很长很长很长很长很长很长很长很长很长的文字", 17, 1, ui::TextAlignment::Left,
         false},
        {"shrinks to fit", "一段很长很长很长很长很长很长的文字", 17, 1, ui::TextAlignment::Left, true},
        {"wraps, more lines than fit", "第一行文字很长需要换行显示在第二行然后第三行第四行第五行第六行", 15,
         0, ui::TextAlignment::Left, false},
        {"huge glyphs", "金", 60, 1, ui::TextAlignment::Center, false},
    };
    const ui::Rect frame{30, 40, 120, 36};
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        auto label = ui::make<ui::Label>(frame);
        label->setText(c.text);
        label->setFont(ui::Font::systemFont(c.fontSize));
        label->setNumberOfLines(c.lines);
        label->setTextAlignment(c.alignment);
        label->setAdjustsFontSizeToFitWidth(c.shrinks);
        ground->addSubview(label);

        render::Frame painted = paint(*window);
        ui::Rect whole = window->bounds();
        int inside = countPixels(painted, frame, 2, inked);
        int everywhere = countPixels(painted, whole, 2, inked);
        EXPECT_GT(inside, 20);
        EXPECT_EQ(everywhere, inside) << "ink outside the label's frame";
    }
}

// What is painted is laid out exactly as the layer measured it, at every scale.
TEST_F(ViewRenderTest, PaintedTextHasTheMeasuredSize) {
    ui::TextLayoutSpec wrapped;
    wrapped.text = ui::AttributedString("黄金价格随市场波动，买入前请阅读产品说明与风险提示。Gold 278.50");
    wrapped.font = ui::Font::systemFont(13);
    wrapped.maxWidth = 150;
    ui::TextLayoutSpec mixed;
    mixed.text = ui::AttributedString("5.20%年化");
    mixed.text.addFont({4, 1}, ui::Font::systemFont(10));
    mixed.text.setLineSpacing(5);
    mixed.font = ui::Font::boldSystemFont(26);
    for (double scale : {1.0, 2.0, 3.0}) {
        for (const ui::TextLayoutSpec& spec : {wrapped, mixed}) {
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, scale, scale);
            PangoFontMap* map = pango_cairo_font_map_new();
            PangoContext* context = pango_font_map_create_context(map);
            ui::PangoTextLayout::configureContext(context);
            pango_cairo_update_context(cr, context);
            {
                render::TextBlock block(context, spec);
                ui::Size measured = ui::TextMeasurer::measure(spec);
                EXPECT_NEAR(block.size().width, measured.width, 0.01) << "scale " << scale;
                EXPECT_NEAR(block.size().height, measured.height, 0.01) << "scale " << scale;
                EXPECT_EQ(block.lineCount(), ui::TextMeasurer::lineCount(spec));
            }
            g_object_unref(context);
            g_object_unref(map);
            cairo_destroy(cr);
            cairo_surface_destroy(surface);
        }
    }
}

// Hidden views and views of alpha 0 paint nothing, and neither do their subviews.
// A renderer that paints animations (the window's, the snapshots') shows a moving view on its way;
// otherwise the view is painted at its final place.
TEST_F(ViewRenderTest, AMovingViewIsPaintedOnItsWayWhenAnimationsArePainted) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto block = ui::make<ui::View>(ui::Rect{0, 40, 40, 40});
    block->setBackgroundColor(ui::Color::redColor());
    ground->addSubview(block);
    ui::Animation::animate(2.0, [&] { block->setFrame({160, 40, 40, 40}); });
    clock->advance(1.0);
    const std::uint32_t red = 0xFF0000, white = 0xFFFFFF;

    auto final = paint(*window);
    EXPECT_TRUE(near(colourAt(final, {180, 60}), red));
    EXPECT_TRUE(near(colourAt(final, {100, 60}), white));
    renderer.options.paintsAnimations = true;
    auto midway = paint(*window);
    keep(midway, "moving-view.png");
    EXPECT_TRUE(near(colourAt(midway, {100, 60}), red)) << "half way at half the time";
    EXPECT_TRUE(near(colourAt(midway, {180, 60}), white));
    EXPECT_TRUE(near(colourAt(midway, {20, 60}), white));
    clock->advance(1.0);
    EXPECT_TRUE(sameFrames(paint(*window), final)) << "at its place once the animation has run";
}

// A view faded in a block is painted half transparent half way through when animations are painted,
// and at its final alpha otherwise.
TEST_F(ViewRenderTest, AFadingViewIsPaintedAsItFadesWhenAnimationsArePainted) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto block = ui::make<ui::View>(ui::Rect{0, 40, 40, 40});
    block->setBackgroundColor(ui::Color::redColor());
    ground->addSubview(block);
    ui::Animation::animate(2.0, [&] { block->setAlpha(0); });
    clock->advance(1.0);
    const std::uint32_t white = 0xFFFFFF, pink = 0xFF8080;

    auto final = paint(*window);
    EXPECT_TRUE(near(colourAt(final, {20, 60}), white));
    renderer.options.paintsAnimations = true;
    auto midway = paint(*window);
    EXPECT_TRUE(near(colourAt(midway, {20, 60}), pink)) << "half faded at half the time";
    clock->advance(1.0);
    EXPECT_TRUE(sameFrames(paint(*window), final)) << "gone once the fade has run";
}

TEST_F(ViewRenderTest, HiddenAndTransparentViewsPaintNothing) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    render::Frame empty = paint(*window);

    auto addRedBoxWithLabel = [&](const std::function<void(ui::View&)>& hide) {
        auto box = ui::make<ui::View>(ui::Rect{20, 20, 100, 60});
        box->setBackgroundColor(ui::Color::redColor());
        box->layer().borderWidth = 2;
        auto label = ui::make<ui::Label>(ui::Rect{5, 5, 90, 20});
        label->setText("看不见");
        box->addSubview(label);
        hide(*box);
        ground->addSubview(box);
        return box;
    };
    auto hidden = addRedBoxWithLabel([](ui::View& v) { v.setHidden(true); });
    auto clear = addRedBoxWithLabel([](ui::View& v) { v.setAlpha(0); });
    EXPECT_TRUE(sameFrames(paint(*window), empty));

    hidden->setHidden(false);
    EXPECT_FALSE(sameFrames(paint(*window), empty)) << "the same view shown paints";
}

// A dark blur layer shows a darkened, softened copy of what lies under it: a sharp black and white
// edge beneath becomes a run of greys, everything is darker than white, and outside the layer nothing
// changes.
TEST_F(ViewRenderTest, DarkBlurDarkensAndSoftensWhatLiesUnderIt) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto black = ui::make<ui::View>(ui::Rect{0, 0, 100, 120});
    black->setBackgroundColor(ui::Color::black());
    ground->addSubview(black);
    render::Frame sharp = paint(*window);

    ground->addSubview(ui::make<ui::VisualEffectView>(ui::BlurEffectStyle::Dark, ui::Rect{50, 0, 100, 120}));
    render::Frame blurred = paint(*window);
    keep(blurred, "dark-blur.png");

    auto grey = [](std::uint32_t pixel) { return pixel & 0xFF; };
    EXPECT_EQ(colourAt(blurred, {30, 60}), colourAt(sharp, {30, 60})) << "left of the layer";
    EXPECT_EQ(colourAt(blurred, {180, 60}), colourAt(sharp, {180, 60})) << "right of the layer";
    EXPECT_LT(grey(colourAt(blurred, {140, 60})), 0x80) << "white under the layer is darkened";
    // Across the edge at x = 100 the greys climb in several steps instead of one jump.
    std::set<std::uint32_t> steps;
    for (double x = 90; x <= 110; x += 0.5)
        steps.insert(grey(colourAt(blurred, {x, 60})));
    EXPECT_GE(steps.size(), 5u);
    for (double x = 92; x <= 108; x += 4)
        EXPECT_LE(grey(colourAt(blurred, {x, 60})), grey(colourAt(blurred, {x + 4, 60}))) << x;
}

// The bounds, in frame pixels, of the pixels inside a rectangle (points) that are not white.
ui::Rect inkBounds(const render::Frame& frame, const ui::Rect& points, double scale = 2) {
    int x0 = frame.width(), y0 = frame.height(), x1 = -1, y1 = -1;
    for (int y = static_cast<int>(points.minY() * scale); y < static_cast<int>(points.maxY() * scale); ++y)
        for (int x = static_cast<int>(points.minX() * scale); x < static_cast<int>(points.maxX() * scale);
             ++x)
            if ((frame.pixel(x, y) & 0xFFFFFFu) != kWhite) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    return x1 < 0 ? ui::Rect{} : ui::Rect{double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
}

// A secure field shows one dot per character and nothing of the text itself; the dots are sized to
// the font as a phone draws them: no taller than the digits of the same font and spaced like them.
TEST_F(ViewRenderTest, SecureFieldShowsOneDotPerCharacterSizedToItsFont) {
    const ui::Rect fieldFrame{10, 30, 180, 40};
    auto paintField = [&](const std::string& text, bool secure) {
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        auto field = ui::make<ui::TextField>(fieldFrame);
        field->font = ui::Font::systemFont(17);
        field->secureTextEntry = secure;
        field->setText(text);
        ground->addSubview(field);
        return paint(*window);
    };
    render::Frame secret = paintField("pa55word", true);
    keep(secret, "secure-field.png");
    EXPECT_TRUE(sameFrames(secret, paintField("88888888", true))) << "nothing of the text shows";
    EXPECT_FALSE(sameFrames(secret, paintField("8888888", true))) << "one dot per character";

    ui::Rect dots = inkBounds(secret, fieldFrame);
    ui::Rect digits = inkBounds(paintField("88888888", false), fieldFrame);
    ASSERT_GT(dots.height(), 0);
    EXPECT_LE(dots.height(), digits.height() * 0.75) << "dots smaller than the digits";
    EXPECT_GE(dots.height(), digits.height() * 0.4);
    EXPECT_NEAR(dots.midY(), digits.midY(), 2) << "dots centred on the digits";
    EXPECT_NEAR(dots.width(), digits.width(), digits.width() * 0.2) << "spaced like digits";
}

// While an empty field is edited its caret stands just before the placeholder's first character,
// whatever the alignment, instead of over it.
TEST_F(ViewRenderTest, CaretStandsBeforeThePlaceholdersFirstCharacter) {
    for (auto alignment : {ui::TextAlignment::Left, ui::TextAlignment::Center, ui::TextAlignment::Right}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        auto root = ui::make<ui::ViewController>();
        auto window = show(root);
        root->view()->setBackgroundColor(ui::Color::whiteColor());
        auto field = ui::make<ui::TextField>(ui::Rect{20, 100, 300, 40});
        field->placeholder = "请输入卖出克重";
        field->textAlignment = alignment;
        root->view()->addSubview(field);
        ASSERT_TRUE(field->becomeFirstResponder());
        render::Frame withCaret = paint(*window);
        keep(withCaret, "placeholder-caret.png");
        field->setTintColor(ui::Color::clear()); // the same frame with an invisible caret
        render::Frame placeholderOnly = paint(*window);

        int caretLeft = withCaret.width(), caretRight = -1, textLeft = withCaret.width();
        for (int y = 200; y < 280; ++y)
            for (int x = 0; x < withCaret.width(); ++x) {
                if (withCaret.pixel(x, y) != placeholderOnly.pixel(x, y))
                    caretLeft = std::min(caretLeft, x), caretRight = std::max(caretRight, x);
                if (inked(placeholderOnly.pixel(x, y))) textLeft = std::min(textLeft, x);
            }
        ASSERT_GE(caretRight, 0) << "a caret";
        ASSERT_LT(textLeft, withCaret.width()) << "a placeholder";
        EXPECT_LT(caretRight, textLeft) << "the caret covers none of the placeholder";
        EXPECT_LE(textLeft - caretRight, 6) << "and stands right before it";
        EXPECT_GE(caretLeft, 40) << "inside the field";
    }
}

// A black translucent toolbar (the keyboard's "完成" bar) is drawn opaque: what lies under it does
// not show through.
TEST_F(ViewRenderTest, BlackTranslucentToolbarHidesWhatLiesUnderIt) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto stripe = ui::make<ui::View>(ui::Rect{0, 50, 100, 40});
    stripe->setBackgroundColor(ui::Color::rgb(234, 110, 9));
    ground->addSubview(stripe);
    auto bar = ui::make<ui::Toolbar>(ui::Rect{0, 40, 200, 40});
    bar->barStyle = ui::BarStyle::Black;
    bar->translucent = true;
    ground->addSubview(bar);
    render::Frame frame = paint(*window);
    EXPECT_EQ(colourAt(frame, {50, 70}), colourAt(frame, {150, 70})) << "the stripe under the bar";
    EXPECT_TRUE(near(colourAt(frame, {150, 70}), hex(ui::Color::white(0.1)), 2));
}

// A renderer keeps in memory the pictures of the screen it painted last, once each at the size shown:
// a large picture's decoded pixels (of a file, or of bytes kept encoded, as a web page's) go once only
// its kept painting is drawn, and a picture no longer on screen goes entirely; it is decoded again,
// unchanged, when it comes back.
TEST_F(ViewRenderTest, KeepsOnlyThePicturesOnScreenOnceEach) {
    std::string path = folder.path() + "/photo@2x.png";
    std::string bytes = picturetest::pngBytes(400, 400, 0.9, 0.5, 0.1);
    std::ofstream(path, std::ios::binary) << bytes;
    for (const auto& picture : {ui::Image::fromFile(path), ui::Image::fromEncoded(bytes, 2)}) {
        ASSERT_TRUE(picture);
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        auto photo = ui::make<ui::ImageView>(picture);
        photo->setFrame({0, 0, 100, 100}); // shown at half its pixels
        ground->addSubview(photo);
        const std::size_t pixels = 400 * 400 * 4, shown = 200 * 200 * 4;

        render::Frame first = paint(*window);
        EXPECT_EQ(renderer.keptPictureBytes(), pixels);
        paint(*window);
        EXPECT_EQ(renderer.keptPictureBytes(), pixels + shown) << "painted so twice: a kept painting";
        EXPECT_TRUE(sameFrames(paint(*window), first));
        EXPECT_EQ(renderer.keptPictureBytes(), shown) << "drawn from the kept painting only";

        photo->removeFromSuperview();
        paint(*window);
        EXPECT_EQ(renderer.keptPictureBytes(), 0u) << "off screen";
        ground->addSubview(photo);
        EXPECT_TRUE(sameFrames(paint(*window), first)) << "decoded again";
        photo->removeFromSuperview();
        paint(*window);
    }
}

// The pages of a pager that lie outside it are not painted, so their pictures are not even decoded.
TEST_F(ViewRenderTest, PagesOutsideAClippingPagerAreNotPainted) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto pager = ui::make<ui::ScrollView>(ui::Rect{0, 0, 100, 100});
    pager->setContentSize({300, 100});
    ground->addSubview(pager);
    for (int page = 0; page < 3; ++page) {
        std::string path = folder.path() + "/page" + std::to_string(page) + "@2x.png";
        std::ofstream(path, std::ios::binary) << picturetest::pngBytes(300, 300, 0.2 * page, 0.5, 0.1);
        auto picture = ui::make<ui::ImageView>(ui::Image::fromFile(path));
        picture->setFrame({100.0 * page, 0, 100, 100}); // shown at half its pixels
        pager->addSubview(picture);
    }
    const std::size_t onePage = 300 * 300 * 4;
    render::Frame first = paint(*window);
    EXPECT_EQ(renderer.keptPictureBytes(), onePage) << "the page shown only";
    pager->setContentOffset({200, 0});
    paint(*window);
    EXPECT_EQ(renderer.keptPictureBytes(), onePage) << "the last page only";
    pager->setContentOffset({0, 0});
    EXPECT_TRUE(sameFrames(paint(*window), first));
}

// A scroll view shows its content at its offset and clips it to its bounds.
TEST_F(ViewRenderTest, ScrollViewShowsContentAtItsOffsetClippedToItsBounds) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto scroll = ui::make<ui::ScrollView>(ui::Rect{50, 20, 100, 80});
    scroll->setContentSize({100, 400});
    auto block = ui::make<ui::View>(ui::Rect{0, 100, 100, 50});
    block->setBackgroundColor(ui::Color::black());
    scroll->addSubview(block);
    ground->addSubview(scroll);
    auto black = [](std::uint32_t p) { return rgb(p) == 0; };

    EXPECT_EQ(countPixels(paint(*window), window->bounds(), 2, black), 0) << "below the visible part";

    scroll->setContentOffset({0, 80});
    render::Frame shifted = paint(*window);
    EXPECT_EQ(countPixels(shifted, {50, 40, 100, 50}, 2, black), 100 * 50 * 4);
    EXPECT_EQ(countPixels(shifted, window->bounds(), 2, black), 100 * 50 * 4);

    scroll->setContentOffset({0, 120});
    render::Frame clipped = paint(*window);
    EXPECT_EQ(countPixels(clipped, window->bounds(), 2, black), 100 * 30 * 4)
        << "the part above the top is cut";
}

// Pictures from PNG and JPEG files are drawn by content mode; a template picture takes the tint.
TEST_F(ViewRenderTest, ImagesFromPngAndJpegFilesAreDrawnWhereTheirContentModePutsThem) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    auto banner = ui::make<ui::ImageView>(ui::Image::named("banner.jpg"));
    ASSERT_TRUE(banner->image());
    banner->setFrame({0, 0, 100, 40});
    auto icon = ui::make<ui::ImageView>(ui::Image::named("icon_gold@2x.png"));
    icon->setFrame({110, 0, 80, 40});
    icon->setContentMode(ui::ContentMode::Center);
    auto tinted = ui::make<ui::ImageView>(
        ui::Image::named("tab_home")->withRenderingMode(ui::Image::RenderingMode::AlwaysTemplate));
    tinted->setFrame({110, 50, 28, 28});
    tinted->setTintColor(ui::Color::rgb(0, 200, 0));
    for (auto& view : {banner, icon, tinted})
        ground->addSubview(view);
    render::Frame frame = paint(*window);

    auto close = [](std::uint32_t pixel, int r, int g, int b) {
        auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
        return std::abs(channel(16) - r) < 14 && std::abs(channel(8) - g) < 14 &&
               std::abs(channel(0) - b) < 14;
    };
    // The banner's gradient runs from (200, 150, 40) on the left to (255, 190, 40) on the right.
    EXPECT_TRUE(close(frame.pixel(4, 40), 200, 150, 40)) << std::hex << frame.pixel(4, 40);
    EXPECT_TRUE(close(frame.pixel(196, 40), 255, 190, 40)) << std::hex << frame.pixel(196, 40);
    // The icon keeps its 28-point size in the middle of its 80-point view.
    EXPECT_TRUE(close(frame.pixel(300, 40), 242, 179, 26));
    EXPECT_EQ(rgb(frame.pixel(2 * 112, 2 * 20)), kWhite) << "left of the centred icon";
    EXPECT_TRUE(close(frame.pixel(2 * 124, 2 * 64), 0, 200, 0)) << "the template takes the tint";
}

// Pictures made from downloaded bytes have no file: their own pixels are painted, each picture's own.
TEST_F(ViewRenderTest, PicturesMadeFromBytesPaintTheirOwnPixels) {
    std::shared_ptr<ui::View> ground;
    auto window = plainWindow(ground);
    // 40 by 20 pixels at scale 2: one frame pixel per picture pixel at the renderer's scale 2.
    auto halfRed =
        ui::make<ui::ImageView>(ui::Image::fromData(picturetest::pngBytes(40, 20, 1, 0, 0, 0.5), 2));
    halfRed->setFrame({10, 10, 20, 10});
    auto photo = ui::make<ui::ImageView>(ui::Image::fromData(picturetest::jpegBytes(16, 16, 30, 90, 200)));
    photo->setFrame({40, 10, 32, 32});
    photo->setContentMode(ui::ContentMode::AspectFit);
    ASSERT_TRUE(halfRed->image() && photo->image());
    ground->addSubview(halfRed);
    ground->addSubview(photo);
    render::Frame frame = paint(*window);

    auto close = [](std::uint32_t pixel, int r, int g, int b) {
        auto channel = [pixel](int shift) { return static_cast<int>((pixel >> shift) & 0xFF); };
        return std::abs(channel(16) - r) < 8 && std::abs(channel(8) - g) < 8 && std::abs(channel(0) - b) < 8;
    };
    EXPECT_TRUE(close(frame.pixel(20, 20), 255, 255, 255))
        << "rows in order: its white pixel at the top left";
    EXPECT_TRUE(close(frame.pixel(40, 30), 255, 127, 127)) << std::hex << frame.pixel(40, 30);
    EXPECT_EQ(rgb(frame.pixel(61, 30)), kWhite) << "nothing beyond its frame";
    EXPECT_TRUE(close(frame.pixel(110, 50), 30, 90, 200)) << std::hex << frame.pixel(110, 50);

    halfRed->setImage(ui::Image::fromData(picturetest::pngBytes(40, 20, 0, 0, 1), 2));
    render::Frame again = paint(*window);
    EXPECT_TRUE(close(again.pixel(40, 30), 0, 0, 255)) << "the new picture, not the one painted before";
}

} // namespace

// Emoji are painted in colour, a flag included, not as grey boxes or outlines.
TEST_F(ViewRenderTest, EmojiAndFlagsArePaintedInColour) {
    auto saturated = [](std::uint32_t pixel) {
        int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
        return std::max({r, g, b}) - std::min({r, g, b}) > 80;
    };
    for (const char* text : {"😀", "🇨🇳"}) {
        SCOPED_TRACE(text);
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        auto label = ui::make<ui::Label>(ui::Rect{30, 30, 100, 60});
        label->setText(text);
        label->setFont(ui::Font::systemFont(40));
        ground->addSubview(label);
        render::Frame painted = paint(*window);
        EXPECT_GT(countPixels(painted, label->frame(), 2, [&](std::uint32_t p) { return saturated(rgb(p)); }),
                  100);
    }
}
