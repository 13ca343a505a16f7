/*
 * Checks the preferences store from typed reads in memory, through the file encoding, to the
 * static PlayerPrefs facade over one shared store. The tests that need a file work in their own
 * TempDir: they set keys, let a flush or close write prefs.json, and read the result back through
 * a reopened store or by decoding the file's bytes. LogCapture counts messages, so it has to exist
 * before the calls it watches. Whether a flush wrote at all is judged by the file's inode, because
 * equal content cannot tell a rewrite from no write.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::filesStartingWith;
using testing::TempDir;

// Compares bytes because == would accept 0.0f for -0.0f, and a lost sign must fail the test.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What each read gives after one write (or none), with and without the caller's default.
struct ReadCase {
    const char* name;
    // Runs on a store that was never opened, so these cases need no folder.
    std::function<void(PrefsStore&)> write;
    int32_t asInt;
    float asFloat;
    std::string asString;
    std::optional<PrefType> type;  // none: the key is missing
};

TEST(PrefsStore, ReadsGiveTheValueOnlyForTheMatchingTypeElseTheDefault) {
    const std::vector<ReadCase> cases = {
        {"missing", [](PrefsStore&) {}, 0, 0.0f, "", std::nullopt},
        {"int", [](PrefsStore& s) { s.setInt("k", -7); }, -7, 0.0f, "", PrefType::Int},
        {"float", [](PrefsStore& s) { s.setFloat("k", 2.5f); }, 0, 2.5f, "", PrefType::Float},
        {"string", [](PrefsStore& s) { s.setString("k", "x"); }, 0, 0.0f, "x", PrefType::String},
        {"int over string",
         [](PrefsStore& s) {
             // The later write replaces the type as well as the value: getString then gives its
             // default, and the size stays 1.
             s.setString("k", "x");
             s.setInt("k", 3);
         },
         3, 0.0f, "", PrefType::Int},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        PrefsStore s;
        c.write(s);
        const bool exists = c.type.has_value();
        EXPECT_EQ(s.hasKey("k"), exists);
        EXPECT_EQ(s.getInt("k"), c.asInt);
        EXPECT_EQ(s.getFloat("k"), c.asFloat);
        EXPECT_EQ(s.getString("k"), c.asString);
        // An empty optional is unequal to every PrefType, so the "missing" case takes the caller's
        // default here too. For "int" the read gives -7 and not 42, while for "float" it gives 42
        // although the key exists.
        EXPECT_EQ(s.getInt("k", 42), c.type == PrefType::Int ? c.asInt : 42);
        EXPECT_EQ(s.getFloat("k", -1.5f), c.type == PrefType::Float ? c.asFloat : -1.5f);
        EXPECT_EQ(s.getString("k", "dflt"), c.type == PrefType::String ? c.asString : "dflt");
        EXPECT_EQ(s.size(), exists ? 1u : 0u);
    }
}

TEST(PrefsStore, KeysAreCaseSensitiveAndDeleteRemovesOnlyTheirKey) {
    PrefsStore s;
    s.setInt("Level", 3);
    s.setInt("level", 9);
    // The empty string is an ordinary key, not an error or a synonym for "missing".
    s.setInt("", 1);
    EXPECT_EQ(s.getInt("Level"), 3);
    EXPECT_EQ(s.getInt("level"), 9);
    EXPECT_EQ(s.getInt("LEVEL"), 0);
    EXPECT_TRUE(s.deleteKey("Level"));
    // The return value tells whether a key was removed, so a second delete of the same key gives
    // false.
    EXPECT_FALSE(s.deleteKey("Level"));
    EXPECT_FALSE(s.hasKey("Level"));
    EXPECT_EQ(s.getInt("level"), 9);
    EXPECT_TRUE(s.hasKey(""));
    s.deleteAll();
    EXPECT_EQ(s.size(), 0u);
}

TEST(PrefsStore, BadUtf8IsStoredRepairedSoItStillRoundTrips) {
    TempDir dir;
    LogCapture log;
    {
        PrefsStore s;
        // Nothing in this block calls flush or close. The later reopen finds the value only if the
        // end of the scope saves it.
        s.open(dir.path());
        s.setString("k\xff", "v\xc3");
        // The lookup uses the same broken key and still finds the entry, so keys must be repaired
        // on reads as on writes. Each stray byte becomes one U+FFFD, which is EF BF BD in UTF-8.
        EXPECT_EQ(s.getString("k\xff"), "v\xEF\xBF\xBD");
        // Two broken strings went in, the key and the value, and the later read must not add a
        // third warning.
        EXPECT_EQ(log.count(LogLevel::Warning), 2);
    }
    PrefsStore again;
    again.open(dir.path());
    EXPECT_EQ(again.getString("k\xEF\xBF\xBD"), "v\xEF\xBF\xBD");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST(PrefsStore, FlushAndReopenKeepEveryKeyAndValueExactly) {
    // The explicit length keeps the NUL and the "b" after it; without it the string would end at
    // "a".
    const std::string nul("a\0b", 3);
    // Keys and values that a text format easily loses: quotes, control characters, an inner NUL,
    // non-ASCII text, both int32 limits, and floats with no plain decimal form such as infinity
    // and NaN. 16777215 is 2^24 - 1, which needs all 24 significant bits of a float.
    const std::vector<PrefEntry> written = {
        {"", int32_t(1)},
        {" ", std::numeric_limits<int32_t>::min()},
        {"max", std::numeric_limits<int32_t>::max()},
        {"quote \"q\" and \\", 0.1f},
        {"new\nline\ttab\r", -0.0f},
        {"ünïcødé 日本 🎥", std::numeric_limits<float>::denorm_min()},
        {nul, std::numeric_limits<float>::max()},
        {"lowest", std::numeric_limits<float>::lowest()},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"odd float", 16777215.0f},
        {"empty string", std::string()},
        {"text", std::string("line1\nline2 \"quoted\" \\ \x01 ") + nul + " ü"},
    };
    TempDir dir;
    LogCapture log;
    {
        PrefsStore s;
        ASSERT_TRUE(s.open(dir.path()));
        for (auto& e : written) {
            // A variant holds one alternative, so just one of these three setters runs for an
            // entry.
            if (auto* i = std::get_if<int32_t>(&e.value)) s.setInt(e.key, *i);
            if (auto* f = std::get_if<float>(&e.value)) s.setFloat(e.key, *f);
            if (auto* t = std::get_if<std::string>(&e.value)) s.setString(e.key, *t);
        }
        ASSERT_TRUE(s.flush());
    }
    PrefsStore s;
    s.open(dir.path());
    ASSERT_EQ(s.size(), written.size());
    for (auto& e : written) {
        SCOPED_TRACE(e.key);
        const PrefValue* v = s.find(e.key);
        ASSERT_NE(v, nullptr);
        // Checked first and fatally, because std::get<float> below would throw on another type.
        ASSERT_EQ(v->index(), e.value.index());
        if (auto* f = std::get_if<float>(&e.value)) {
            float got = std::get<float>(*v);
            // NaN is unequal even to itself, so it only has to come back as some NaN. Other floats
            // are compared by bits, which keeps -0.0f apart from 0.0f.
            EXPECT_TRUE(std::isnan(*f) ? std::isnan(got) : sameBits(got, *f)) << got;
        } else {
            EXPECT_EQ(*v, e.value);
        }
    }
    // Covers both stores: opening a folder that has no file yet must be as silent as reading a
    // good one.
    EXPECT_TRUE(log.entries().empty());
}

TEST(PrefsFile, EveryFiniteFloatPatternComesBackBitForBit) {
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937 rng(20261223);
    std::vector<PrefEntry> entries;
    for (int i = 0; i < 20000; ++i) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Infinities and NaNs have all eight exponent bits set, about one random pattern in 256,
        // so nearly all of the 20000 stay in.
        if (!std::isfinite(f)) continue;
        // The keys are in counting order, not text order ("2" comes before "10"), and the loop
        // below matches by position. Encoding and decoding must therefore keep the order they are
        // given.
        entries.push_back({std::to_string(i), f});
    }
    prefsfile::Decoded d = prefsfile::decode(prefsfile::encode(entries));
    ASSERT_TRUE(d.ok) << d.reason;
    ASSERT_EQ(d.entries.size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        float want = std::get<float>(entries[i].value), got = std::get<float>(d.entries[i].value);
        ASSERT_TRUE(sameBits(want, got)) << want << " came back as " << got;
    }
}

// Tells whether a file was replaced: the inode stays while a file is left alone and differs once
// another file takes its name. Gives 0 when stat fails, so callers check for that before
// comparing.
ino_t inodeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(PrefsStore, FlushWritesOnlyWhenSomethingChanged) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    PrefsStore s;
    s.open(dir.path());
    // With no changes a flush succeeds without creating a file.
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing set: nothing to write";
    s.setInt("a", 1);
    s.setFloat("f", 0.5f);
    ASSERT_TRUE(s.flush());
    const ino_t first = inodeOf(file);
    ASSERT_NE(first, 0u);

    s.setInt("a", 1);  // same values again
    s.setFloat("f", 0.5f);
    // Setting an equal value must not mark the store dirty, or each repeated set would cost a disk
    // write.
    EXPECT_FALSE(s.dirty());
    s.flush();
    s.close();
    PrefsStore reader;
    reader.open(dir.path());
    reader.close();
    EXPECT_EQ(inodeOf(file), first);
    // Only one real write has happened so far, so there was no earlier state to back up.
    EXPECT_FALSE(std::filesystem::exists(dir.file("prefs.json.bak")));

    s.open(dir.path());
    s.setFloat("f", -0.5f);
    s.flush();
    EXPECT_NE(inodeOf(file), first);
    // The prefix also matches prefs.json.tmp, so this shows as well that no temporary file stays
    // behind.
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs"),
              (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST(PrefsStore, BackupHoldsTheStateBeforeTheLastFlush) {
    TempDir dir;
    PrefsStore s;
    s.open(dir.path());
    // Each flush moves the state one step back: after the third, prefs.json holds 3 and the backup
    // holds 2.
    for (int32_t level : {1, 2, 3}) {
        s.setInt("Level", level);
        s.flush();
    }
    prefsfile::Decoded bak = prefsfile::decode(testing::readBytes(dir.file("prefs.json.bak")));
    ASSERT_TRUE(bak.ok) << bak.reason;
    ASSERT_EQ(bak.entries.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(bak.entries[0].value), 2);
    // A delete counts as a change. The flush writes a state without the key, and the backup moves
    // on to 3.
    s.deleteKey("Level");
    s.flush();
    bak = prefsfile::decode(testing::readBytes(dir.file("prefs.json.bak")));
    EXPECT_EQ(std::get<int32_t>(bak.entries.at(0).value), 3);
}

TEST(PrefsStore, CloseFlushesAndForgets) {
    TempDir dir;
    PrefsStore s;
    s.open(dir.path());
    s.setString("TimeSave1", "23.12.2026 07:45:12");
    s.close();
    EXPECT_FALSE(s.isOpen());
    // Closing empties the memory too, so the value found after the next open can only come from
    // the file.
    EXPECT_FALSE(s.hasKey("TimeSave1"));
    s.open(dir.path());
    EXPECT_EQ(s.getString("TimeSave1"), "23.12.2026 07:45:12");
}

TEST(PrefsStore, FolderThatCannotBeMadeLeavesTheStoreInMemoryWithOneError) {
    TempDir dir;
    testing::writeBytes(dir.file("plain-file"), "x");
    LogCapture log;
    PrefsStore s;
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's rights are.
    EXPECT_FALSE(s.open(dir.file("plain-file") + "/sub"));
    EXPECT_FALSE(s.isOpen());
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find(dir.file("plain-file") + "/sub"),
              std::string::npos);
    s.setInt("a", 1);
    // Without a folder there is nothing to write to, and that counts as success, so callers need
    // no special case for a store kept in memory.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(s.getInt("a"), 1);
}

TEST(PrefsStore, FailedFlushKeepsKeysDirtyAndSaysWhy) {
    TempDir dir;
    PrefsStore s;
    s.open(dir.path());
    s.setInt("a", 1);
    std::filesystem::create_directory(dir.file("prefs.json.tmp"));  // blocks the temporary file
    LogCapture log;
    EXPECT_FALSE(s.flush());
    // The change must stay marked after the failure, otherwise the retry below would find nothing
    // to do and the value would be lost.
    EXPECT_TRUE(s.dirty());
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_NE(log.texts(LogLevel::Error)[0].find(dir.file("prefs.json")), std::string::npos);
    std::filesystem::remove(dir.file("prefs.json.tmp"));
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
}

TEST(PlayerPrefs, FacadeWorksInMemoryAndOverAnOpenedFolder) {
    // The facade's store is static and outlives a test, so it is emptied before anything is
    // assumed about its content.
    PlayerPrefs::close();
    EXPECT_EQ(PlayerPrefs::GetInt("gameOpenCounter", 0), 0);
    PlayerPrefs::SetInt("gameOpenCounter", PlayerPrefs::GetInt("gameOpenCounter", 0) + 1);
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::store().isOpen());
    // Nothing was saved because no folder was open, so closing drops the counter for good.
    PlayerPrefs::close();
    EXPECT_FALSE(PlayerPrefs::HasKey("gameOpenCounter"));

    TempDir dir;
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    EXPECT_EQ(PlayerPrefs::store().path(), dir.file("prefs.json"));
    PlayerPrefs::SetFloat("SliderSound", 0.75f);
    PlayerPrefs::SetString("TimeSave2", "now");
    PlayerPrefs::SetInt("CON", 1);
    // Set and deleted before any save: the key must not turn up in the file after reopening.
    PlayerPrefs::DeleteKey("CON");
    PlayerPrefs::close();
    ASSERT_TRUE(PlayerPrefs::open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetFloat("SliderSound"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("TimeSave2"), "now");
    EXPECT_EQ(PlayerPrefs::GetInt("CON"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 2.0f), 2.0f);
    PlayerPrefs::close();
}

TEST(PlayerPrefs, DefaultDataDirFollowsXdgThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because setenv may overwrite or free what getenv returned. The old
    // pointers serve only to tell unset from empty.
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/home/tester", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(defaultDataDir(), "/data/xdg/lowlight");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and HOME is used, as if the variable were not set.
    EXPECT_EQ(defaultDataDir(), "/home/tester/.local/share/lowlight");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDataDir(), "/home/tester/.local/share/lowlight");
    // A variable that was unset is unset again, not left empty. The checks above are EXPECT, not
    // ASSERT, so a failed one still reaches these lines.
    oldXdg ? ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    oldHome ? ::setenv("HOME", savedHome.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace engine
