#include "platform/shell/SdlSound.h"

#include "platform/foundation/Log.h"
#include "platform/ui/ResourceResolver.h"

#include "tests/platform/foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The sound lines of the platform log while it lives; SDL's audio driver chosen by name.
class SdlSoundTest : public ::testing::Test {
protected:
    std::vector<std::string> lines;
    foundation::Log::Sink previous;

    void SetUp() override {
        previous = foundation::Log::setSink([this](std::string_view line) {
            if (line.starts_with("sound:")) lines.emplace_back(line);
        });
    }
    void TearDown() override {
        foundation::Log::setSink(previous);
        ::unsetenv("SDL_AUDIODRIVER");
    }

    // Whether the process has the mixer library mapped.
    static bool mixerMapped() {
        std::ifstream maps("/proc/self/maps");
        std::string line;
        while (std::getline(maps, line))
            if (line.find("libSDL2_mixer") != std::string::npos) return true;
        return false;
    }
    static std::string jingle() {
        return ui::ResourceResolver::standard()->pathForResource("caiHongBaoNew", "mp3").value_or("");
    }
};

// On SDL's dummy audio device the mixer library is loaded and opened with the first sound and plays
// the red-packet jingle, again and again; a file it cannot read is refused and said once.
TEST_F(SdlSoundTest, OpensOnTheFirstSoundAndPlaysTheJingle) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(jingle().empty());
    TemporaryFolder folder;
    std::string broken = folder.path() + "/broken.mp3";
    std::ofstream(broken) << "not a sound";

    shell::SdlSound sound;
    EXPECT_FALSE(sound.isOpen()) << "nothing opens before the first sound";
    EXPECT_FALSE(mixerMapped()) << "nor is the mixer library loaded";
    EXPECT_TRUE(sound.play(jingle()));
    EXPECT_TRUE(sound.isOpen());
    EXPECT_TRUE(mixerMapped());
    EXPECT_TRUE(sound.play(jingle()));
    EXPECT_FALSE(sound.play(broken));
    EXPECT_FALSE(sound.play(broken));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("broken.mp3"), std::string::npos);
}

// Without an audio device (a server, a virtual display) sounds are dropped: said once, never a failure.
TEST_F(SdlSoundTest, WithoutAnAudioDeviceItSaysSoOnceAndStaysSilent) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    shell::SdlSound sound;
    EXPECT_FALSE(sound.play(jingle()));
    EXPECT_FALSE(sound.play(jingle()));
    EXPECT_FALSE(sound.isOpen());
    EXPECT_EQ(lines.size(), 1u);
}

} // namespace
