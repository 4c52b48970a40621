/*
 * Exercises a key-value store kept as one JSON file in a folder: what it saves, what it reads
 * back, and how it treats a missing, damaged or unwritable file. The fixture gives a test its own
 * temporary folder, a run loop on a manual clock and a log sink whose lines can be inspected.
 * Tests mostly change one store and then open another on the same folder, so that the assertions
 * see what was saved and not what the first store holds in memory. Saves happen on request, when
 * the loop runs, or when a store is destroyed.
 */
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/RunLoop.h"
#include "tests/platform/foundation/TemporaryFolder.h"
#include "tests/platform/foundation/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using foundation::UserDefaults;
using Json = nlohmann::json;
namespace fs = std::filesystem;

class UserDefaultsStore : public ::testing::Test {
protected:
    // A fixed zone makes the local times in the names of set-aside files independent of the
    // machine's setting. It is declared first, so TZ is restored after the other members are gone.
    TimeZoneScope zone{"Asia/Shanghai"};
    TemporaryFolder folder;
    std::shared_ptr<foundation::ManualClock> clock = std::make_shared<foundation::ManualClock>();
    std::shared_ptr<foundation::RunLoop> loop = std::make_shared<foundation::RunLoop>(clock);
    std::vector<std::string> logLines;
    foundation::Log::Sink previousSink;

    void SetUp() override {
        previousSink =
            foundation::Log::setSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    // The sink captures this fixture, so it must be replaced before logLines is destroyed.
    void TearDown() override { foundation::Log::setSink(previousSink); }

    // Initialized from `folder`, so it has to stay declared below it. A test may point it at
    // another folder, and the helpers then follow.
    std::string dataFolder = folder.path();

    // Each call builds a separate store on the current dataFolder; its saves wait for the
    // fixture's loop unless they are asked for.
    std::shared_ptr<UserDefaults> open() { return std::make_shared<UserDefaults>(dataFolder, loop); }
    std::string filePath() const { return dataFolder + "/UserDefaults.json"; }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a store opens it. Binary mode keeps them unchanged.
    void writeFile(const std::string& bytes) { std::ofstream(filePath(), std::ios::binary) << bytes; }
    std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The names a damaged file may be set aside under when found between two wall-clock times.
    static std::vector<std::string> asideNames(std::time_t from, std::time_t to) {
        std::vector<std::string> names;
        // Both ends are included, because the clock may pass into the next second during the
        // opening: from 100 to 101 gives two acceptable names.
        for (std::time_t second = from; second <= to; ++second) {
            std::tm local{};
            ::localtime_r(&second, &local);
            // The stamp takes 15 characters and a terminator: 1623722400 in the fixture's zone
            // becomes 20210615-100000.
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
            names.push_back(std::string("UserDefaults.json.damaged-") + stamp);
        }
        return names;
    }
    // Opens the store on a damaged file: the folder then holds only the file set aside, named after
    // the machine's time of the opening (the manual clock of the fixture stands in 2021).
    // The seconds are read from the clock the store reads (time() may lag it by a tick).
    static std::time_t nowSeconds() {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    }
    std::shared_ptr<UserDefaults> openExpectingSetAside() {
        const std::time_t before = nowSeconds();
        auto defaults = open();
        EXPECT_TRUE(defaults->dictionaryRepresentation().empty());
        // The clock is read again after the opening, so the moment the store chose the name lies
        // between the two readings.
        const std::vector<std::string> names = asideNames(before, nowSeconds());
        const std::vector<std::string> entries = folderEntries();
        EXPECT_EQ(entries.size(), 1u);
        // An ASSERT cannot be used in a function that returns a value, so an empty folder is
        // recorded as a failure above and entries[0] is guarded here.
        if (!entries.empty()) {
            EXPECT_NE(std::find(names.begin(), names.end(), entries[0]), names.end())
                << entries[0] << " is not named after the time it was found, " << names[0];
        }
        return defaults;
    }
    std::vector<std::string> folderEntries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataFolder))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no particular order; sorting lets tests compare with a literal
        // list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(UserDefaultsStore, EveryKindOfValueSurvivesAReload) {
    {
        auto defaults = open();
        defaults->setBool(true, "isLogin");
        defaults->setObject("张三", "CardName");
        defaults->setInteger(-42, "count");
        // 386.25 and the half second in the date below are exact in binary, so a changed digit
        // would come from the file's text and not from rounding here.
        defaults->setDouble(386.25, "price");
        defaults->setDate(1623722400.5, "preTime");
        defaults->setObject(Json{{"a", 1}, {"b", {1, 2}}}, "dictionary");
        defaults->setObject(Json::array({"x", 2, false}), "array");
        // Set and removed before the save, so the reloaded store must not know the key.
        defaults->setObject("to be removed", "gestureFinalSaveKey");
        defaults->removeObjectForKey("gestureFinalSaveKey");
        EXPECT_TRUE(defaults->synchronize());
    }
    auto reloaded = open();
    EXPECT_TRUE(reloaded->boolForKey("isLogin"));
    EXPECT_EQ(reloaded->stringForKey("CardName"), "张三");
    EXPECT_EQ(reloaded->integerForKey("count"), -42);
    EXPECT_DOUBLE_EQ(reloaded->doubleForKey("price"), 386.25);
    EXPECT_EQ(reloaded->dateForKey("preTime"), 1623722400.5);
    EXPECT_EQ(reloaded->dictionaryForKey("dictionary"), (Json{{"a", 1}, {"b", {1, 2}}}));
    EXPECT_EQ(reloaded->arrayForKey("array"), Json::array({"x", 2, false}));
    EXPECT_TRUE(reloaded->objectForKey("gestureFinalSaveKey").is_null());
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"UserDefaults.json"}))
        << "no temporary file is left";
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultsStore, MissingFileIsAnEmptyStoreAndNothingIsWrittenUntilAChange) {
    auto defaults = open();
    EXPECT_TRUE(defaults->objectForKey("token").is_null());
    EXPECT_FALSE(defaults->boolForKey("isLogin"));
    // With no change to save, synchronize succeeds without creating the file.
    EXPECT_TRUE(defaults->synchronize());
    EXPECT_TRUE(folderEntries().empty());
    EXPECT_TRUE(logLines.empty());
}

TEST_F(UserDefaultsStore, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    // The second entry needs its explicit length of 11, since it begins with a NUL that would
    // otherwise end it at once. The last two show that an empty file, and valid JSON whose root is
    // not an object, count as damaged too.
    const std::string damaged[] = {
        "{\"token\": \"abc\", \"userid\": \"10", // cut off mid-write
        std::string("\0\x17\xff garbage", 11),
        "",
        "[\"not\", \"an object\"]",
    };
    for (const auto& contents : damaged) {
        SCOPED_TRACE(contents);
        // A new folder for each case keeps the count of entries at one. It is declared before the
        // store, so it is removed only after the store has let go.
        TemporaryFolder fresh;
        dataFolder = fresh.path();
        logLines.clear();
        writeFile(contents);

        auto defaults = openExpectingSetAside();
        const std::vector<std::string> entries = folderEntries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(readFile(dataFolder + "/" + entries[0]), contents)
            << "the damaged bytes are kept for inspection";
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("damaged"), std::string::npos);

        // The store that set the file aside must remain usable and write a new file under the
        // usual name.
        defaults->setObject("t", "token");
        EXPECT_TRUE(defaults->synchronize());
        EXPECT_EQ(open()->stringForKey("token"), "t");
    }
}

TEST_F(UserDefaultsStore, UnfinishedSavesAreRemovedOnOpenAndSavesAreOwnerOnly) {
    writeFile(R"({"token": "kept"})");
    // What a kill between the write of a temporary file and its rename leaves behind.
    for (const char* name : {"UserDefaults.json.tmp-a1B2c3", "UserDefaults.json.tmp-ZZZZZZ"})
        std::ofstream(dataFolder + "/" + name) << R"({"token": "secret-token"})";
    // These two resemble unfinished saves but must stay: one belongs to another file name, the
    // other has a suffix of seven characters where those above have six.
    std::ofstream(dataFolder + "/Other.json.tmp-a1B2c3") << "{}";
    std::ofstream(dataFolder + "/UserDefaults.json.tmp-notours") << "{}";

    auto defaults = open();
    EXPECT_EQ(defaults->stringForKey("token"), "kept");
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"Other.json.tmp-a1B2c3", "UserDefaults.json",
                                                         "UserDefaults.json.tmp-notours"}));
    defaults->setObject("new", "token");
    ASSERT_TRUE(defaults->flush());
    const auto permissions = fs::status(filePath()).permissions();
    // The mask keeps the group and other bits alone: mode 0600 leaves nothing, while 0644 would
    // leave 044 and fail.
    EXPECT_EQ(permissions & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
}

TEST_F(UserDefaultsStore, AFileNestedTooDeepIsSetAsideNotParsed) {
    // The brackets balance, so the text is well formed; a reader that recursed once per level
    // would need 100,000 nested calls for it.
    writeFile(std::string(100000, '[') + std::string(100000, ']'));
    openExpectingSetAside();
}

TEST_F(UserDefaultsStore, ChangesAreSavedWithoutSynchronizeByTheRunLoopAndOnDestruction) {
    auto defaults = open();
    defaults->setObject("abc", "token");
    EXPECT_TRUE(open()->objectForKey("token").is_null()) << "not written before the loop turns";
    loop->runUntilIdle();
    EXPECT_EQ(open()->stringForKey("token"), "abc");

    // Without a loop there is no turn that could save the change, so the destruction by reset is
    // what brings "def" to the file.
    auto unowned = std::make_unique<UserDefaults>(folder.path());
    unowned->setObject("def", "token");
    unowned.reset();
    EXPECT_EQ(open()->stringForKey("token"), "def");
}

TEST_F(UserDefaultsStore, ReloadForgetsUnsavedChanges) {
    auto defaults = open();
    defaults->setObject("kept", "a");
    // Only "a" is handed over for saving. "b" exists in memory alone when reload goes back to the
    // saved state, so it must vanish.
    defaults->synchronize();
    defaults->setObject("dropped", "b");
    defaults->reload();
    EXPECT_EQ(defaults->dictionaryRepresentation(), (Json{{"a", "kept"}}));
}

TEST_F(UserDefaultsStore, TypedReadersConvertLikeThePlatformDoes) {
    auto defaults = open();
    // Each reader converts on its own terms: the string "42" is the integer 42 but not true, while
    // "1" is both 1 and true. Words give the integer 0. Numbers are true unless zero, and 2.5 is
    // cut to 2. A boolean reads as 1 or 0 but has no string form, and neither has an array.
    struct Case {
        Json stored;
        bool asBool;
        long long asInteger;
        std::optional<std::string> asString;
    } cases[] = {
        {"YES", true, 0, "YES"},
        {"true", true, 0, "true"},
        {"no", false, 0, "no"},
        {"42", false, 42, "42"},
        {"1", true, 1, "1"},
        {7, true, 7, "7"},
        {0, false, 0, "0"},
        {2.5, true, 2, "2.5"},
        {true, true, 1, std::nullopt},
        {Json::array(), false, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.dump());
        defaults->setObject(c.stored, "k");
        EXPECT_EQ(defaults->boolForKey("k"), c.asBool);
        EXPECT_EQ(defaults->integerForKey("k"), c.asInteger);
        EXPECT_EQ(defaults->stringForKey("k"), c.asString);
    }
    defaults->setDate(100, "k");
    EXPECT_TRUE(defaults->dictionaryForKey("k").is_null()) << "a date is not a dictionary";
    defaults->setObject(nullptr, "k");
    EXPECT_TRUE(defaults->dictionaryRepresentation().empty()) << "storing null removes the key";
}

TEST_F(UserDefaultsStore, AFailedWriteIsReportedAndLogged) {
    // A regular file stands where the folder should be, so nothing can be created beneath it. This
    // fails whatever the user's rights are, and gives the "Not a directory" reason checked below.
    const std::string unusable = folder.path() + "/not-a-folder";
    std::ofstream(unusable) << "x";
    {
        UserDefaults defaults(unusable);
        defaults.setObject("abc", "token");
        defaults.synchronize(); // handed to the writer, which may or may not have failed by its return
        EXPECT_FALSE(defaults.flush());
        EXPECT_FALSE(defaults.synchronize()) << "the failed write is reported";
        EXPECT_EQ(defaults.stringForKey("token"), "abc") << "the value stays in memory";
        // The save has been asked for three times by now, yet the failure is logged once.
        ASSERT_EQ(logLines.size(), 1u);
        EXPECT_NE(logLines[0].find("not saved"), std::string::npos);
    }
    // Still told, with the reason, once the defaults are gone, as a program asks at its end.
    std::string error;
    // The outcome is looked up by folder path, so it can be asked without a store object.
    EXPECT_FALSE(UserDefaults::lastSaveSucceeded(unusable, &error));
    EXPECT_NE(error.find("Not a directory"), std::string::npos) << error;
    EXPECT_TRUE(UserDefaults::lastSaveSucceeded(dataFolder)) << "nothing was saved there";
    // The last save counts: one that succeeds after a failure leaves nothing lost.
    fs::remove(unusable);
    // The temporary store is destroyed at the end of this statement, which saves "def"; the next
    // line therefore asks about a finished save.
    UserDefaults(unusable).setObject("def", "token");
    EXPECT_TRUE(UserDefaults::lastSaveSucceeded(unusable, &error)) << error;
}

} // namespace
