/*
 * Looking up pictures and other resources by name is tested against a real temporary folder. The
 * fixture fills the folder and installs a resolver as the current one, and Image::named then finds
 * pictures through it. The files hold only a PNG header, so what is checked is names, sizes and
 * caching, not pixels.
 */
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ResourceResolver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

using namespace ui;

namespace {

// Writes the header of a PNG of the given pixel size (enough for the size reader).
void writePngHeader(const std::filesystem::path& path, unsigned width, unsigned height) {
    // The signature, the chunk length of 13 and the chunk type fill bytes 0 to 15; the rest start
    // as zero and take the width and height.
    unsigned char bytes[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        // PNG stores numbers with the high byte first, so a width of 16 is written as 0, 0, 0, 16.
        bytes[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), 24);
}

class ImageResolution : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        m_folder = std::filesystem::temp_directory_path() / ("ui-images-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        writePngHeader(m_folder / "箭头@2x.png", 16, 26);
        writePngHeader(m_folder / "over@3x.png", 90, 60);
        writePngHeader(m_folder / "icon.png", 57, 57);
        m_resolver = std::make_shared<ResourceResolver>();
        m_resolver->addSearchFolder(m_folder.string());
        ResourceResolver::setCurrent(m_resolver);
    }
    void TearDown() override {
        // The current resolver outlives a test unless it is cleared, and it would then point at a
        // deleted folder.
        ResourceResolver::setCurrent(nullptr);
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path m_folder;
    std::shared_ptr<ResourceResolver> m_resolver;
};

} // namespace

TEST_F(ImageResolution, EverySpellingFindsTheSamePictureAtItsPointSize) {
    struct Case {
        const char* name;
        Size size;
    };
    // Scale suffix and extension are both optional in a name, and the file's suffix sets the point
    // size: 16 by 26 pixels at @2x give 8 by 13.
    for (Case c : {Case{"箭头", {8, 13}}, Case{"箭头@2x.png", {8, 13}}, Case{"箭头.png", {8, 13}},
                   Case{"over@3x.png", {30, 20}}, Case{"over", {30, 20}}, Case{"icon.png", {57, 57}},
                   Case{"icon", {57, 57}}}) {
        auto image = Image::named(c.name);
        ASSERT_TRUE(image) << c.name;
        EXPECT_EQ(image->size(), c.size) << c.name;
    }
    // This compares pointers, so both spellings must yield the very same object.
    EXPECT_EQ(Image::named("箭头"), Image::named("箭头@2x.png")) << "one cached image per picture";
    EXPECT_EQ(Image::named("没有"), nullptr);
    EXPECT_EQ(Image::named(""), nullptr);
}

TEST_F(ImageResolution, APictureAddedAfterALookupIsFoundAndSubfoldersAreSearched) {
    // The folder was last changed long ago, so its listing is kept until the folder changes.
    std::filesystem::last_write_time(m_folder,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    // This miss makes the resolver read the folder; adding the file next renews the folder's
    // modification time, which tells it that the listing is out of date.
    EXPECT_EQ(Image::named("late"), nullptr);
    writePngHeader(m_folder / "late@2x.png", 20, 24);
    auto late = Image::named("late");
    ASSERT_TRUE(late) << "a file added after the folder was read";
    EXPECT_EQ(late->size(), (Size{10, 12}));

    std::filesystem::create_directories(m_folder / "sub");
    writePngHeader(m_folder / "sub" / "deep.png", 4, 6);
    auto deep = Image::named("sub/deep");
    ASSERT_TRUE(deep);
    EXPECT_EQ(deep->size(), (Size{4, 6}));
}

TEST_F(ImageResolution, TheManifestStandsInForMissingFiles) {
    std::ofstream(m_folder / "manifest.json") << R"({"返回@2x.png": [12, 21], "bg-fahongbao": [375, 200]})";
    ASSERT_TRUE(m_resolver->loadManifest((m_folder / "manifest.json").string()));
    auto back = Image::named("返回");
    ASSERT_TRUE(back);
    // Manifest sizes are already in points, so the @2x in the key does not halve them.
    EXPECT_EQ(back->size(), (Size{12, 21}));
    EXPECT_TRUE(back->path().empty());
    EXPECT_TRUE(Image::named("bg-fahongbao@3x"));
    std::ofstream(m_folder / "bad.json") << R"({"x": "wide"})";
    // A size must be a pair of numbers, so a string makes the load fail.
    EXPECT_FALSE(m_resolver->loadManifest((m_folder / "bad.json").string()));
    EXPECT_FALSE(m_resolver->loadManifest((m_folder / "missing.json").string()));
    EXPECT_TRUE(Image::named("返回")) << "a bad manifest keeps what was loaded";
}

TEST_F(ImageResolution, FindsOtherResourcesByNameAndType) {
    std::ofstream(m_folder / "qvlFAQ.html") << "<html></html>";
    EXPECT_EQ(m_resolver->pathForResource("qvlFAQ", "html"), (m_folder / "qvlFAQ.html").string());
    EXPECT_FALSE(m_resolver->pathForResource("qvlFAQ", "mp3"));
}

TEST_F(ImageResolution, AnImageViewMadeFromAnImageTakesItsSize) {
    auto view = make<ImageView>(Image::named("over"));
    EXPECT_EQ(view->frame().size, (Size{30, 20}));
    EXPECT_FALSE(view->isUserInteractionEnabled());
}
