/*
 * Feeds the preferences store damaged, missing or replaced files and checks what it makes of them.
 * A good file closes with an end line that guards its length and checksum, which prefsfile::seal()
 * adds to a body. The tests put bytes on disk, open or flush a PrefsStore while a LogCapture
 * listens, then compare the log, the stored values and the files left in the folder. A bad file is
 * moved aside under a new name, and the store starts from a good backup or else empty.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFile.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace engine {
namespace {

using testing::filesStartingWith;
using testing::readBytes;
using testing::TempDir;
using testing::writeBytes;

const std::string kDamagedPrefix = "prefs.json.damaged-";

// One file with all three value types. Encoding the same entries has to give the same bytes each
// time, because the backup test compares whole files with a fresh result of this function.
std::string goodFile() {
    return prefsfile::encode({{"CON", int32_t(1)},
                              {"Level", int32_t(4)},
                              {"Time", 61.5f},
                              {"TimeSave1", std::string("23.12.2026 07:45")}});
}

// The result has no end line yet; callers pass it through seal() so that length and checksum hold
// and the entry checks are what refuses it.
std::string entriesBody(const std::string& entries) {
    return "{\"lowlight-prefs\": 1, \"entries\": [" + entries + "]}\n";
}

// Opens DIR and checks the one error a damaged prefs.json must give: it names the file and
// the reason, and tells where the file was kept aside.
void expectOneDamageError(const LogCapture& log, const std::string& file,
                          const std::string& reason) {
    // A failed ASSERT leaves this helper before texts()[0] is read from an empty list.
    ASSERT_EQ(log.count(LogLevel::Error), 1);
    EXPECT_EQ(log.count(LogLevel::Warning), 0);
    const std::string text = log.texts(LogLevel::Error)[0];
    EXPECT_NE(text.find("Preferences file " + file + " "), std::string::npos) << text;
    EXPECT_NE(text.find(reason), std::string::npos) << text;
    EXPECT_NE(text.find("kept aside as " + file + ".damaged-"), std::string::npos) << text;
}

struct DamageCase {
    const char* name;
    std::string bytes;
    std::string reason;
};

TEST(PrefsDamage, EachDamagedFileGivesOneErrorIsKeptAsideAndTheStoreStartsEmpty) {
    std::string flipped = goodFile();
    // "Level" becomes "LEvel" with the length unchanged, so only the checksum can notice; the
    // extra byte below changes the length, which is reported instead.
    flipped[flipped.find("Level") + 1] = 'E';
    std::string longer = goodFile();
    longer.insert(10, " ");
    // The raw cases stop at the size, end line, length or checksum checks; the sealed ones pass
    // those and fail on content. The numbers lie outside their limits: 2147483648 is INT32_MAX +
    // 1, 1e39 exceeds the float maximum of about 3.4e38, and 16777217 is 16 * 1024 * 1024 + 1.
    const std::vector<DamageCase> cases = {
        {"empty", "", "is damaged (empty)"},
        {"zero bytes", std::string(4096, '\0'), "is damaged (only zero bytes)"},
        {"cut short", goodFile().substr(0, 40), "is damaged (no end line"},
        {"garbage",
         "\x7f"
         "ELF random bytes\n\x01\x02",
         "is damaged (no end line"},
        {"text editor change", flipped, "is damaged (checksum mismatch)"},
        {"inserted byte", longer, "is damaged (length mismatch"},
        {"not JSON", prefsfile::seal("{\"lowlight-prefs\": 1,\n"), "is damaged (not valid JSON)"},
        {"other document", prefsfile::seal("[1, 2]\n"), "not a preferences document"},
        {"newer version", prefsfile::seal("{\"lowlight-prefs\": 2, \"entries\": []}\n"),
         "unknown format version 2"},
        {"int as text", prefsfile::seal(entriesBody(R"({"key": "Level", "int": "4"})")),
         "entry 0 (key \"Level\"): \"int\" is not an integer"},
        {"int as float", prefsfile::seal(entriesBody(R"({"key": "Level", "int": 4.5})")),
         "\"int\" is not an integer"},
        {"int too big", prefsfile::seal(entriesBody(R"({"key": "CountB", "int": 2147483648})")),
         "\"int\" 2147483648 is out of the int32 range"},
        {"int too small", prefsfile::seal(entriesBody(R"({"key": "a", "int": -2147483649})")),
         "out of the int32 range"},
        {"float too big", prefsfile::seal(entriesBody(R"({"key": "Time", "float": 1e39})")),
         "out of the float range"},
        {"float as bool", prefsfile::seal(entriesBody(R"({"key": "Time", "float": true})")),
         "\"float\" is not a number"},
        {"string as number", prefsfile::seal(entriesBody(R"({"key": "T", "string": 5})")),
         "\"string\" is not a string"},
        {"two values", prefsfile::seal(entriesBody(R"({"key": "a", "int": 1, "float": 1.0})")),
         "exactly one of"},
        {"no key", prefsfile::seal(entriesBody(R"({"int": 1})")), "entry 0 has no string \"key\""},
        {"key twice",
         prefsfile::seal(entriesBody(R"({"key": "a", "int": 1}, {"key": "a", "int": 2})")),
         "key \"a\" appears twice"},
        {"oversized", std::string(prefsfile::kMaxFileBytes + 1, ' '),
         "is damaged (larger than 16 MiB: 16777217 bytes)"},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string file = dir.file("prefs.json");
        writeBytes(file, c.bytes);
        LogCapture log;
        PrefsStore s;
        // open() returns true for a damaged file too; the damage shows in the log and in the empty
        // store.
        ASSERT_TRUE(s.open(dir.path()));
        expectOneDamageError(log, file, c.reason);
        EXPECT_NE(log.texts(LogLevel::Error)[0].find("; starting empty"), std::string::npos);
        EXPECT_EQ(s.size(), 0u);
        auto aside = filesStartingWith(dir.path(), kDamagedPrefix);
        ASSERT_EQ(aside.size(), 1u);
        // Compared with == inside EXPECT_TRUE, so a mismatch does not print both contents, which
        // reach 16 MiB in the last case.
        EXPECT_TRUE(readBytes(dir.file(aside[0])) == c.bytes) << "kept aside unchanged";
        EXPECT_FALSE(std::filesystem::exists(file));
        s.setInt("CON", 1);  // the next flush writes a fresh file beside the kept one
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(filesStartingWith(dir.path(), kDamagedPrefix), aside);
    }
}

TEST(PrefsDamage, AFileCutAtAnyByteIsDetectedAndEveryCutIsKeptAside) {
    const std::string good = goodFile();
    ASSERT_LT(good.size(), 400u);
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    // Starts at 0, the empty file, and ends with only the last byte missing.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        writeBytes(file, good.substr(0, cut));
        LogCapture log;
        PrefsStore s;
        s.open(dir.path());
        expectOneDamageError(log, file, "is damaged (");
        EXPECT_EQ(s.size(), 0u);
        // A failed ASSERT returns only from the helper, so the loop has to stop itself at the
        // first bad cut instead of repeating the failure for the rest.
        if (::testing::Test::HasFailure()) break;
    }
    // Cuts in the same second get distinct names: none is overwritten.
    EXPECT_EQ(filesStartingWith(dir.path(), kDamagedPrefix).size(), good.size());
}

TEST(PrefsFile, EveryChangedByteIsDetected) {
    const std::string good = goodFile();
    // Without this, a decoder that refused everything would pass.
    ASSERT_TRUE(prefsfile::decode(good).ok);
    for (size_t at = 0; at < good.size(); ++at) {
        // None of the masks is 0, so the byte changes each time: the lowest bit, the ASCII case
        // bit ('L' to 'l'), the top bit, then all eight.
        for (unsigned char mask : {0x01, 0x20, 0x80, 0xFF}) {
            std::string bad = good;
            bad[at] = char(bad[at] ^ mask);
            EXPECT_FALSE(prefsfile::decode(bad).ok) << "byte " << at << " ^ " << int(mask);
        }
    }
}

TEST(PrefsDamage, AFolderInPlaceOfTheFileIsUnreadableAndMovedAside) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    std::filesystem::create_directory(file);
    LogCapture log;
    PrefsStore s;
    s.open(dir.path());
    expectOneDamageError(log, file, "cannot be read (not a regular file)");
    auto aside = filesStartingWith(dir.path(), kDamagedPrefix);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir.file(aside[0])));
    s.setInt("a", 1);
    // Moving the folder away frees the name, so the flush can write there.
    EXPECT_TRUE(s.flush());
}

TEST(PrefsDamage, DamagedFileStartsFromAGoodBackupAndTheNextFlushRestoresIt) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    writeBytes(file, std::string(100, '\0'));
    writeBytes(file + ".bak", goodFile());
    LogCapture log;
    PrefsStore s;
    s.open(dir.path());
    expectOneDamageError(log, file, "only zero bytes");
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("; starting from the backup " + file + ".bak"),
              std::string::npos);
    EXPECT_EQ(s.getInt("Level"), 4);
    EXPECT_EQ(s.getString("TimeSave1"), "23.12.2026 07:45");
    // The values came from the backup and are not in prefs.json yet, so the store has to count as
    // dirty; that is what makes close() write the file.
    EXPECT_TRUE(s.dirty());
    s.close();
    EXPECT_EQ(readBytes(file), goodFile());
    // The damaged file must not be rotated into the backup, which would destroy the only good
    // copy.
    EXPECT_EQ(readBytes(file + ".bak"), goodFile());
}

TEST(PrefsDamage, DamagedBackupTooIsKeptAsideAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    writeBytes(file, goodFile().substr(0, 30));
    writeBytes(file + ".bak", "");
    LogCapture log;
    PrefsStore s;
    s.open(dir.path());
    // One error covers both files; a second one for the backup would fail the count in the helper.
    expectOneDamageError(log, file, "no end line");
    EXPECT_NE(log.texts(LogLevel::Error)[0].find("the backup " + file +
                                                 ".bak is damaged (empty) too, kept aside as " +
                                                 file + ".bak.damaged-"),
              std::string::npos)
        << log.texts(LogLevel::Error)[0];
    EXPECT_EQ(s.size(), 0u);
    EXPECT_EQ(filesStartingWith(dir.path(), "prefs.json.bak.damaged-").size(), 1u);
}

TEST(PrefsDamage, MissingFileWithAGoodBackupStartsFromItWithAWarning) {
    TempDir dir;
    writeBytes(dir.file("prefs.json.bak"), goodFile());
    LogCapture log;
    PrefsStore s;
    s.open(dir.path());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    ASSERT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_NE(log.texts(LogLevel::Warning)[0].find(dir.file("prefs.json") + " is missing"),
              std::string::npos);
    EXPECT_EQ(s.getInt("CON"), 1);
}

TEST(PrefsDamage, FileDamagedWhileOpenIsKeptAsideNotOverwritten) {
    TempDir dir;
    const std::string file = dir.file("prefs.json");
    PrefsStore s;
    s.open(dir.path());
    s.setInt("a", 1);
    s.flush();
    writeBytes(file, "scribbled over\n");
    LogCapture log;
    s.setInt("a", 2);
    // The file changed behind the open store, so flush() has to look at what is on disk before
    // replacing it and move the unreadable bytes aside first.
    ASSERT_TRUE(s.flush());
    expectOneDamageError(log, file, "no end line");
    auto aside = filesStartingWith(dir.path(), kDamagedPrefix);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.file(aside[0])), "scribbled over\n");
    PrefsStore again;
    again.open(dir.path());
    EXPECT_EQ(again.getInt("a"), 2);
}

}  // namespace
}  // namespace engine
