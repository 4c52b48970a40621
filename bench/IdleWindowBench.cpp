// CPU time of an idle desktop window: the fixture tab frame shown for 10 seconds with nothing
// happening, measured with getrusage (the whole process) after the first second. Needs a display:
//   xvfb-run -a build-release/bench/bench_idle_window

#include "bench/CommandLine.h"

#include "platform/shell/DesktopShell.h"

#include "platform/ui/Application.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/Window.h"

#include "platform/foundation/Environment.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RealClock.h"
#include "platform/foundation/RunLoop.h"

#include "tests/support/screens/FixtureImages.h"
#include "tests/support/screens/FixtureScreens.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace {

constexpr double kWarmUp = 1;
constexpr double kIdle = 10;

// Running totals, so CPU and wall time mean something just as the difference of two samples. The
// first sample's frames also stand alone, as those painted while the window opened.
struct Sample {
    double cpu = 0;
    double wall = 0;
    int frames = 0;
};

// User plus kernel time of all threads, the measuring one included; that one sleeps between
// samples and adds next to nothing. A timeval of 1 s and 250000 us counts as 1.25.
double cpuSeconds() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Sample sample(const shell::DesktopShell& desktop) {
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    return {cpuSeconds(), wall, desktop.framesPainted()};
}

} // namespace

int main(int argc, char** argv) {
    benchNumbers(argc, argv,
                 "usage: bench_idle_window\n"
                 "  CPU time of an idle desktop window over 10 seconds; needs a display (xvfb-run -a)\n",
                 0);
    if (!shell::hasDisplay()) {
        std::printf("idle window: no display; run under xvfb-run -a\n");
        // No display counts as a skipped run with status 0, unlike a window that fails to open,
        // which gives 1.
        return 0;
    }
    // mkdtemp overwrites the six X's in place, so the template must be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "goldbench-XXXXXX").string();
    std::string folder = ::mkdtemp(pattern.data());
    int status = 0;
    {
        // The braces end the lives of desktop, window and environment before the fixture folder is
        // deleted.
        foundation::Environment environment;
        environment.clock = std::make_shared<foundation::RealClock>();
        environment.runLoop = std::make_shared<foundation::RunLoop>(environment.clock);
        environment.notificationCenter = std::make_shared<foundation::NotificationCenter>();
        foundation::ScopedEnvironment scope(environment);
        fixtures::FixtureImages::install(folder);
        auto window = ui::make<ui::Window>(ui::DeviceProfile::current().screenBounds());
        window->setRootViewController(fixtures::makeTabFrame());
        window->makeKeyAndVisible();

        shell::WindowOptions options;
        options.scale = 1;
        shell::DesktopShell desktop(options);
        if (!desktop.open()) {
            std::printf("idle window: the window could not be opened: %s\n", desktop.openFailure().c_str());
            status = 1;
        } else {
            // Measured from another thread, so that the measuring itself gives the window nothing to do.
            Sample first, last;
            auto& loop = *environment.runLoop;
            std::thread meter([&] {
                std::this_thread::sleep_for(std::chrono::duration<double>(kWarmUp));
                first = sample(desktop);
                std::this_thread::sleep_for(std::chrono::duration<double>(kIdle));
                last = sample(desktop);
                // Posted, because quit then runs on the thread that runs the loop and not on the
                // meter's; it ends run() below.
                loop.post([&desktop] { desktop.quit(); });
            });
            desktop.run();
            // After the join both samples are complete and may be read here without a lock.
            meter.join();
            // With 12 ms of CPU over 10 s of wall time, the line shows 0.1200% of one core.
            double cpu = last.cpu - first.cpu, wall = last.wall - first.wall;
            std::printf("idle window over %.1f s: %.2f ms of CPU (%.4f%% of one core), %d frames painted "
                        "(%d while the window opened)\n",
                        wall, cpu * 1000, 100 * cpu / wall, last.frames - first.frames, first.frames);
        }
        // Done while the scoped environment is still in force, since it ends with this block.
        ui::Application::shared().reset();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return status;
}
