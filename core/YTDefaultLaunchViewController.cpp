/*
 * Shows a launch image matched to the screen's pixels and starts the version query, whose end
 * triggers `defaultLaunch`. The image view is in place before the query goes out, so it is there
 * during the wait.
 */
#include "core/YTDefaultLaunchViewController.h"

#include "core/LaunchVersionQuery.h"

#include "platform/ui/DeviceProfile.h"
#include "platform/ui/ImageView.h"

std::string YTDefaultLaunchViewController::launchImageName(double pixelWidth, double pixelHeight) {
    struct Size {
        double width, height;
        const char* image;
    };
    static constexpr Size kImages[] = {{640, 1136, "LaunchImage-700-568h"},
                                       {750, 1334, "LaunchImage-800-667h"},
                                       {1242, 2208, "LaunchImage-800-Portrait-736h"}};
    // Both sides must match exactly: 750 x 1334 finds its own image, but 1334 x 750 falls through
    // to the general one.
    for (const auto& size : kImages)
        if (size.width == pixelWidth && size.height == pixelHeight) return size.image;
    return "LaunchImage-700";
}

void YTDefaultLaunchViewController::viewDidLoad() {
    BaseViewController::viewDidLoad();
    auto image = ui::make<ui::ImageView>(view()->bounds());
    image->setAutoresizingMask(ui::FlexibleWidth | ui::FlexibleHeight);
    image->setUserInteractionEnabled(true);
    ui::Size pixels = ui::DeviceProfile::current().pixelSize();
    image->setImage(ui::Image::named(launchImageName(pixels.width, pixels.height)));
    view()->addSubview(image);

    auto me = std::static_pointer_cast<YTDefaultLaunchViewController>(self());
    // The callback reads `defaultLaunch` when the query ends, not when it is sent, and skips an
    // empty one, which would throw if called.
    LaunchVersionQuery::send([me] {
        if (me->defaultLaunch) me->defaultLaunch();
    });
}
