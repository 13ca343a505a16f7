/*
 * Keeps the preferences in an ordered map, fills it from disk on open and writes the whole map out
 * on flush. Keys pass through the same UTF-8 repair for reading, writing and deleting, so a key
 * with bad bytes finds the entry it was stored under. dirty_ links changes to saving: a real
 * change or a start from the backup sets it, and a successful flush clears it. An empty path_
 * means memory only, so open must set it before load, and close must flush before clearing it.
 */
#include "platform/prefs/PrefsStore.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/prefs/PrefsFile.h"

namespace engine {

namespace {

using prefsfile::FileState;

// Length of the valid UTF-8 sequence at the start of `s`, or 0 when it is not one (overlong
// forms, surrogates and code points above U+10FFFF are not valid).
size_t utf8SequenceLength(std::string_view s) {
    // The cast matters where char is signed: bytes from 0x80 up would otherwise compare as
    // negative numbers.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    // C0 and C1 could only begin overlong forms, and F5 upwards would pass U+10FFFF, so they start
    // no sequence.
    size_t n = b0 >= 0xC2 && b0 <= 0xDF   ? 2
               : b0 >= 0xE0 && b0 <= 0xEF ? 3
               : b0 >= 0xF0 && b0 <= 0xF4 ? 4
                                          : 0;
    if (n == 0 || s.size() < n) return 0;
    for (size_t i = 1; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    unsigned char b1 = byte(1);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
    if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate
    if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
    if (b0 == 0xF4 && b1 > 0x8F) return 0;  // above U+10FFFF
    return n;
}

bool isValidUtf8(std::string_view s) {
    while (!s.empty()) {
        size_t n = utf8SequenceLength(s);
        if (n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

// Puts one U+FFFD in place of each bad byte and goes on from the next byte. A three-byte sequence
// cut after E2 82 therefore gives two of them. Different bad texts can become the same text: keys
// FF and FE end up as one entry.
std::string toValidUtf8(std::string_view s) {
    std::string out;
    while (!s.empty()) {
        size_t n = utf8SequenceLength(s);
        out += n == 0 ? std::string_view("\xEF\xBF\xBD") : s.substr(0, n);
        s.remove_prefix(n == 0 ? 1 : n);
    }
    return out;
}

// The text as the store keeps it; `storage` holds a repaired copy when one is needed.
std::string_view keptText(std::string_view text, std::string& storage) {
    // Valid text comes back as the same view, so callers compare data() pointers to learn whether
    // a repair was made. The result may point into `storage`, which must live as long as the view
    // is used.
    if (isValidUtf8(text)) return text;
    storage = toValidUtf8(text);
    return storage;
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    // Floats are compared by their bits. Storing the same NaN again then counts as no change, and
    // going from 0.0 to -0.0 counts as one, where == would say the opposite in both cases.
    if (auto* fa = std::get_if<float>(&a)) {
        return std::memcmp(fa, &std::get<float>(b), sizeof(float)) == 0;
    }
    return a == b;
}

// Renames the file as a side effect and returns the phrase that load puts in its log line. A
// failed rename is reported in that phrase and does not stop the load.
std::string keptAside(const std::string& path) {
    std::string error, aside = prefsfile::setAside(path, error);
    return aside.empty() ? "cannot be kept aside (" + error + "), so it is left in place"
                         : "kept aside as " + aside;
}

}  // namespace

// These words are also the member names in the file and the type words of the command-line tool,
// so changing one makes saved entries of that type unreadable.
const char* prefTypeName(PrefType type) {
    switch (type) {
        case PrefType::Int:
            return "int";
        case PrefType::Float:
            return "float";
        case PrefType::String:
            return "string";
    }
    return "int";
}

bool parsePrefType(std::string_view text, PrefType& out) {
    // Compares with prefTypeName so that the two directions cannot drift apart. The match is
    // case-sensitive, and `out` is left alone on failure.
    for (PrefType t : {PrefType::Int, PrefType::Float, PrefType::String}) {
        if (text == prefTypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}

std::string formatPrefValue(const PrefValue& v) {
    if (auto* i = std::get_if<int32_t>(&v)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&v)) {
        char buf[32];
        // to_chars writes no terminating zero, so the string is built from the end pointer. 0.1f
        // gives "0.1".
        auto result = std::to_chars(buf, buf + sizeof buf, *f);
        return std::string(buf, result.ptr);
    }
    return std::get<std::string>(v);
}

PrefsStore::~PrefsStore() {
    close();
}

bool PrefsStore::open(const std::string& dataDir) {
    // Saves and forgets the earlier store first, even if the new folder then turns out to be
    // unusable.
    close();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec || !std::filesystem::is_directory(dataDir)) {
        Log::error("Preferences folder " + dataDir + " cannot be created (" +
                   (ec ? ec.message() : std::string("not a folder")) +
                   "); preferences are kept in memory only");
        return false;
    }
    dir_ = dataDir;
    path_ = (std::filesystem::path(dataDir) / "prefs.json").string();
    load();
    return true;
}

void PrefsStore::close() {
    // The flush needs path_ and values_, so it comes before the clearing. If it fails, the log has
    // the error and the unsaved values are dropped all the same.
    if (dirty_) flush();
    values_.clear();
    dir_.clear();
    path_.clear();
    dirty_ = false;
}

// Moves the keys and values out of `entries`. dirty_ is left alone, since what was just read from
// the main file needs no saving.
void PrefsStore::adopt(std::vector<PrefEntry>& entries) {
    for (auto& e : entries) values_.emplace(std::move(e.key), std::move(e.value));
}

// A damaged file is set aside; the store then starts from the backup when it is good. One line
// in the log tells what happened (a missing file with no backup is a first run: nothing to say).
void PrefsStore::load() {
    FileState main = prefsfile::readFile(path_);
    if (main.kind == FileState::Kind::Good) {
        adopt(main.entries);
        return;
    }
    std::string bakPath = path_ + ".bak";
    // Both files are read before either is renamed.
    FileState backup = prefsfile::readFile(bakPath);
    bool missing = main.kind == FileState::Kind::Missing;
    if (missing && backup.kind == FileState::Kind::Missing) return;
    std::string line =
        "Preferences file " + path_ + " " +
        (missing ? std::string("is missing") : main.reason + "; " + keptAside(path_));
    if (backup.kind == FileState::Kind::Good) {
        adopt(backup.entries);
        dirty_ = true;  // the next flush makes it the main file again
        line += "; starting from the backup " + bakPath;
    } else if (backup.kind == FileState::Kind::Missing) {
        line += "; starting empty";
    } else {
        line += "; the backup " + bakPath + " " + backup.reason + " too, " + keptAside(bakPath) +
                "; starting empty";
    }
    // A warning is enough when the backup replaces a missing file; damage to either file on this
    // path is an error.
    if (missing && backup.kind == FileState::Kind::Good)
        Log::warning(line);
    else
        Log::error(line);
}

// The pointer leads into the map: it stays valid while other keys are added, but not after this
// key is deleted or the store is cleared or closed.
const PrefValue* PrefsStore::find(std::string_view key) const {
    std::string storage;
    auto it = values_.find(keptText(key, storage));
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefsStore::getInt(std::string_view key, int32_t fallback) const {
    const PrefValue* v = find(key);
    // No conversion between types: a key that holds the float 3.0 yields the fallback here.
    auto* i = v ? std::get_if<int32_t>(v) : nullptr;
    return i ? *i : fallback;
}

float PrefsStore::getFloat(std::string_view key, float fallback) const {
    const PrefValue* v = find(key);
    auto* f = v ? std::get_if<float>(v) : nullptr;
    return f ? *f : fallback;
}

std::string PrefsStore::getString(std::string_view key, std::string_view fallback) const {
    const PrefValue* v = find(key);
    auto* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : std::string(fallback);
}

bool PrefsStore::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

void PrefsStore::setInt(std::string_view key, int32_t value) {
    set(key, value);
}
void PrefsStore::setFloat(std::string_view key, float value) {
    set(key, value);
}

void PrefsStore::setString(std::string_view key, std::string_view value) {
    std::string storage;
    std::string_view kept = keptText(value, storage);
    // The key is repaired just for this message; set gets the raw key, repairs it again and gives
    // its own warning.
    if (kept.data() != value.data()) {
        Log::warning("Preference value for key " + toValidUtf8(key) +
                     " is not valid UTF-8; bad bytes stored as U+FFFD");
    }
    set(key, std::string(kept));
}

void PrefsStore::set(std::string_view key, PrefValue value) {
    std::string storage;
    std::string_view kept = keptText(key, storage);
    if (kept.data() != key.data()) {
        Log::warning("Preference key " + storage +
                     " is not valid UTF-8; bad bytes stored as U+FFFD");
    }
    auto it = values_.find(kept);
    if (it == values_.end()) {
        values_.emplace(std::string(kept), std::move(value));
    } else if (!sameValue(it->second, value)) {
        it->second = std::move(value);
    } else {
        return;
    }
    dirty_ = true;
}

bool PrefsStore::deleteKey(std::string_view key) {
    std::string storage;
    auto it = values_.find(keptText(key, storage));
    if (it == values_.end()) return false;
    values_.erase(it);
    dirty_ = true;
    return true;
}

void PrefsStore::deleteAll() {
    // Clearing an empty store changes nothing and must not cause a write.
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool PrefsStore::flush() {
    if (!dirty_) return true;
    if (!isOpen()) {
        dirty_ = false;
        return true;
    }
    std::string bytes = prefsfile::encode(entries());
    std::string error;
    // decode refuses anything larger, so a bigger file would be written now and treated as damaged
    // at the next open.
    if (bytes.size() > prefsfile::kMaxFileBytes) {
        error = "the preferences would take " + std::to_string(bytes.size()) +
                " bytes, over the 16 MiB limit";
    } else if (prefsfile::replaceFile(dir_, path_, bytes, error)) {
        dirty_ = false;
        return true;
    }
    Log::error("Preferences file " + path_ + " not saved: " + error +
               "; the keys are kept in memory");
    return false;
}

std::vector<PrefEntry> PrefsStore::entries() const {
    std::vector<PrefEntry> out;
    out.reserve(values_.size());
    for (auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace engine
