#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::TempDir;

constexpr int kKills = 250;
constexpr int kMinMaxSleepMicros = 2000;

// Continues the counter from what the file holds and saves it forever, the three keys always
// written together.
[[noreturn]] void countForever(const std::string& dir) {
    PrefsStore store;
    store.open(dir);
    int32_t n = store.getInt("a");
    for (;;) {
        ++n;
        store.setInt("a", n);
        store.setString("b", std::to_string(n));
        store.setFloat("c", float(n) * 0.5f);
        store.flush();
    }
}

// The counter value of a complete state: all three keys agree on one n (or none exists yet).
int32_t counterOf(const std::vector<PrefEntry>& entries) {
    if (entries.empty()) return 0;
    EXPECT_EQ(entries.size(), 3u);
    if (entries.size() != 3) return -1;
    int32_t n = std::get<int32_t>(entries.at(0).value);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(std::get<std::string>(entries.at(1).value), std::to_string(n));
    EXPECT_EQ(std::get<float>(entries.at(2).value), float(n) * 0.5f);
    return n;
}

// Kills must land in every phase of a flush, also on a disk slow to sync: the longest sleep
// spans at least about three flushes of this machine.
int longestSleepMicros() {
    TempDir dir;
    PrefsStore store;
    store.open(dir.path());
    auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 4; ++i) {
        store.setInt("a", i);
        store.flush();
    }
    auto perFlush = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start) /
                    4;
    return std::max(kMinMaxSleepMicros, int(perFlush.count()) * 3);
}

TEST(PrefsKill, KillingAWriterAtAnyMomentLeavesACompleteStateThatNeverGoesBack) {
    TempDir dir;
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> sleepMicros(0, longestSleepMicros());
    int32_t last = 0;
    for (int round = 0; round < kKills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) countForever(dir.path());
        std::this_thread::sleep_for(std::chrono::microseconds(sleepMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        LogCapture log;
        PrefsStore store;
        store.open(dir.path());
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
        int32_t n = counterOf(store.entries());
        EXPECT_GE(n, last);
        last = n;
        store.close();
        if (std::filesystem::exists(dir.file("prefs.json.bak"))) {
            auto backup = prefsfile::decode(testing::readBytes(dir.file("prefs.json.bak")));
            ASSERT_TRUE(backup.ok) << backup.reason;
            EXPECT_LE(counterOf(backup.entries), n);
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(last, 0) << "no flush ever completed: the kills proved nothing";
    EXPECT_TRUE(testing::filesStartingWith(dir.path(), "prefs.json.damaged-").empty());
}

}  // namespace
}  // namespace engine
