// The kept pictures' bound and a drawing that fails, on the cache itself (the pages' tests fetch
// pictures through the server).
#include "gateway/pages/PictureCache.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using gateway::PictureCache;

// Pictures of 100 bytes with their one-letter keys: two fit in a bound of 250 bytes, three do not.
class PictureCacheTest : public ::testing::Test {
protected:
    std::string fetch(const std::string& key) {
        return *cache.picture(key, [this, &key] {
            drawn += key;
            return std::string(100 - key.size(), key.front());
        });
    }

    PictureCache cache{250};
    std::string drawn; // the keys drawn, in order
};

TEST_F(PictureCacheTest, BeyondItsBoundTheCacheLetsGoOfThePictureUsedLongestAgo) {
    EXPECT_EQ(fetch("a"), std::string(99, 'a'));
    fetch("b");
    fetch("a");
    EXPECT_EQ(cache.bytes(), 200u);
    fetch("c"); // lets go of b, used longer ago than a
    EXPECT_EQ(cache.bytes(), 200u);
    fetch("a");
    fetch("c");
    EXPECT_EQ(drawn, "abc");
    fetch("b");
    EXPECT_EQ(drawn, "abcb");
    EXPECT_LE(cache.bytes(), 250u);
    EXPECT_EQ(cache.draws(), 4);
}

TEST_F(PictureCacheTest, APictureWhoseDrawingFailedIsDrawnAgainWhenAskedFor) {
    EXPECT_THROW(cache.picture("a", []() -> std::string { throw std::runtime_error("no font"); }),
                 std::runtime_error);
    EXPECT_EQ(cache.bytes(), 0u);
    EXPECT_EQ(fetch("a"), std::string(99, 'a'));
    EXPECT_EQ(drawn, "a");
}

} // namespace
