#include "platform/foundation/FolderLock.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

using foundation::FolderLock;

// One holder at a time; the lock goes with its holder; a folder that is not there cannot be locked.
TEST(FolderLock, OneHolderAtATime) {
    TemporaryFolder folder;
    {
        FolderLock first(folder.path());
        ASSERT_EQ(first.outcome(), FolderLock::Outcome::Locked) << first.error();
        FolderLock second(folder.path());
        EXPECT_EQ(second.outcome(), FolderLock::Outcome::InUse);
        EXPECT_EQ(second.error(),
                  "the data folder " + folder.path() + " is in use by another running instance");
    }
    FolderLock again(folder.path());
    EXPECT_EQ(again.outcome(), FolderLock::Outcome::Locked) << "released with its holder";
    FolderLock missing(folder.path() + "/none");
    EXPECT_EQ(missing.outcome(), FolderLock::Outcome::Failed);
    EXPECT_NE(missing.error().find("cannot open"), std::string::npos) << missing.error();
}
