// A renderer keeps text layouts and paintings of pictures from frame to frame. What it paints after a
// change must be what a renderer that kept nothing paints.

#include "tests/platform/render/RenderFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

// A label; a picture filling its view, placed off the pixel grid in a clipping strip that cuts it; a
// picture off the grid in a view that clips it at its own edges; a tinted template picture; a button
// on a stretched background with rounded corners; on a white ground.
struct Scene {
    std::shared_ptr<ui::View> ground;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::Label> label = ui::make<ui::Label>(ui::Rect{8, 4, 120, 20});
    std::shared_ptr<ui::View> strip = ui::make<ui::View>(ui::Rect{8, 30, 80, 34});
    std::shared_ptr<ui::ImageView> banner = ui::make<ui::ImageView>(ui::Image::named("banner"));
    std::shared_ptr<ui::ImageView> photo = ui::make<ui::ImageView>(ui::Image::named("banner"));
    std::shared_ptr<ui::ImageView> icon = ui::make<ui::ImageView>(
        ui::Image::named("tab_home")->withRenderingMode(ui::Image::RenderingMode::AlwaysTemplate));
    std::shared_ptr<ui::Button> button =
        ui::make<ui::Button>(ui::ButtonType::Custom, ui::Rect{100.5, 60.5, 90, 30});

    Scene(std::shared_ptr<ui::Window> made, std::shared_ptr<ui::View> plain)
        : ground(std::move(plain)), window(std::move(made)) {
        label->setText("实时金价 278.50");
        label->setFont(ui::Font::systemFont(14));
        strip->setClipsToBounds(true);
        banner->setFrame({-3.25, -2.75, 90.4, 40.3});
        banner->setContentMode(ui::ContentMode::AspectFill);
        strip->addSubview(banner);
        photo->setFrame({140.3, 4.3, 40, 20.2});
        photo->setClipsToBounds(true);
        icon->setFrame({10.5, 80.5, 25, 25});
        icon->setTintColor(ui::Color::rgb(0, 160, 0));
        button->setBackgroundImage(ui::Image::named("btn_bg")->resizable({6, 6, 6, 6}));
        button->layer().cornerRadius = 6;
        button->setClipsToBounds(true);
        for (const std::shared_ptr<ui::View>& view :
             std::initializer_list<std::shared_ptr<ui::View>>{label, strip, photo, icon, button})
            ground->addSubview(view);
    }
};

struct ChangeCase {
    const char* name;
    std::function<void(Scene&)> change;
};

class KeptPaintingTest : public RenderFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        renderer.options.statusBar = false;
    }

    Scene scene() {
        std::shared_ptr<ui::View> ground;
        auto window = plainWindow(ground);
        return Scene(window, ground);
    }
};

// Paints twice (the second frame from what the first kept), changes the scene, paints twice again:
// the same pixels as a new renderer paints, in its first frame and in its second, and not the frame
// before the change.
TEST_P(KeptPaintingTest, FramesAfterAChangeAreWhatANewRendererPaints) {
    Scene shown = scene();
    paint(*shown.window);
    render::Frame before = paint(*shown.window);
    GetParam().change(shown);
    render::Frame changed = paint(*shown.window);
    render::Frame after = paint(*shown.window);
    render::Renderer fresh;
    fresh.options.statusBar = false;
    shown.window->layoutIfNeeded();
    render::Frame first = fresh.paint(*shown.window, 2);
    render::Frame second = fresh.paint(*shown.window, 2);
    EXPECT_FALSE(sameFrames(before, after)) << "the change shows";
    EXPECT_TRUE(sameFrames(changed, first));
    EXPECT_TRUE(sameFrames(after, second));
    EXPECT_TRUE(sameFrames(first, second)) << "a kept painting shows as the painting itself";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, KeptPaintingTest,
    ::testing::Values(
        ChangeCase{"LabelText", [](Scene& s) { s.label->setText("实时金价 278.51"); }},
        ChangeCase{"LabelFont", [](Scene& s) { s.label->setFont(ui::Font::boldSystemFont(14)); }},
        ChangeCase{"LabelWidth",
                   [](Scene& s) {
                       s.label->setFrame({8, 4, 60, 20});
                   }},
        ChangeCase{"PictureMovedByHalfAPixel",
                   [](Scene& s) {
                       s.banner->setFrame({-3.0, -2.75, 90.4, 40.3});
                   }},
        ChangeCase{"PictureMovedByWholePixels",
                   [](Scene& s) {
                       s.banner->setFrame({-2.25, -1.75, 90.4, 40.3});
                   }},
        ChangeCase{"PictureResized",
                   [](Scene& s) {
                       s.banner->setFrame({-3.25, -2.75, 100.4, 44.3});
                   }},
        ChangeCase{"PictureReplaced", [](Scene& s) { s.banner->setImage(ui::Image::named("icon_gold")); }},
        ChangeCase{"TintChanged", [](Scene& s) { s.icon->setTintColor(ui::Color::rgb(200, 0, 0)); }},
        ChangeCase{"TintAlphaChanged",
                   [](Scene& s) { s.icon->setTintColor(ui::Color::rgb(0, 160, 0).withAlpha(0.5)); }},
        ChangeCase{"CapInsetsChanged",
                   [](Scene& s) {
                       s.button->setBackgroundImage(ui::Image::named("btn_bg")->resizable({14, 2, 14, 2}));
                   }},
        ChangeCase{"StretchedWider",
                   [](Scene& s) {
                       s.button->setFrame({60.5, 60.5, 130, 30});
                   }}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

} // namespace
