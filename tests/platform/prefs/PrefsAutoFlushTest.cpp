// The store flushes by itself once it has been dirty for two seconds of running game.
#include <gtest/gtest.h>

#include "PrefsTestSupport.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;
using engine::testing::TempDir;

TEST(PrefsAutoFlush, WritesReachTheDiskWithinTwoSeconds) {
    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    {
        Runtime rt;
        rt.tick();
        PlayerPrefs::SetInt("Level", 3);
        rt.runFor(1.9);
        EXPECT_TRUE(PlayerPrefs::store().dirty());
        rt.runFor(0.2);
        EXPECT_FALSE(PlayerPrefs::store().dirty());
    }
    PrefsStore reread;
    ASSERT_TRUE(reread.open(dir.path()));
    EXPECT_EQ(reread.getInt("Level"), 3);
    PlayerPrefs::close();
}
