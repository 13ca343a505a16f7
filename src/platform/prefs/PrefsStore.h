#pragma once
// The preferences store: int, float and string values under string keys, kept in one file
// (prefs.json) of a data folder. A flush replaces the file atomically and keeps the previous good
// file as prefs.json.bak, so a crash at any moment leaves a complete state. A damaged file is
// reported once in the developer log and kept aside, never silently emptied.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class PrefType { Int, Float, String };
const char* prefTypeName(PrefType type);  // "int", "float", "string"
bool parsePrefType(std::string_view text, PrefType& out);

// Index order matches PrefType.
using PrefValue = std::variant<int32_t, float, std::string>;
inline PrefType prefTypeOf(const PrefValue& v) {
    return PrefType(v.index());
}
// Text of a value as tools and dumps show it: floats in the shortest form that reads back
// exactly, strings as they are.
std::string formatPrefValue(const PrefValue& v);

struct PrefEntry {
    std::string key;
    PrefValue value;
};

// Not thread-safe: the game reads and writes preferences from its main thread only.
class PrefsStore {
public:
    PrefsStore() = default;  // in memory only until open()
    ~PrefsStore();           // closes (flushing if dirty)
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    // Loads DIR/prefs.json (creating DIR if needed) and binds the store to it; closes any file
    // open before. Returns false when the folder cannot be made: the store then stays in memory.
    // A damaged file never fails the open: it is logged, kept aside, and the store starts from
    // the backup when that one is good, else empty.
    bool open(const std::string& dataDir);
    // Flushes if dirty, then forgets every key and goes back to memory only.
    void close();
    bool isOpen() const { return !path_.empty(); }
    const std::string& path() const { return path_; }  // DIR/prefs.json, or "" in memory

    // Reads yield the default when the key is missing or holds another type.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    // Text that is not valid UTF-8 (key or value) is stored with U+FFFD in place of the bad
    // bytes, with a warning, so that what is kept is what the file can hold.
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;
    const PrefValue* find(std::string_view key) const;
    bool deleteKey(std::string_view key);  // true when the key existed
    void deleteAll();

    // Writes the file when something changed since the last flush; writes nothing otherwise.
    // Returns false (with an error in the log, keys kept in memory and still dirty) when the file
    // cannot be written. In memory only it just clears the dirty flag.
    bool flush();
    bool dirty() const { return dirty_; }

    std::vector<PrefEntry> entries() const;  // ordered by key (bytewise)
    size_t size() const { return values_.size(); }

private:
    void set(std::string_view key, PrefValue value);
    void load();
    void adopt(std::vector<PrefEntry>& entries);

    std::map<std::string, PrefValue, std::less<>> values_;
    std::string dir_;
    std::string path_;
    bool dirty_ = false;
};

}  // namespace engine
