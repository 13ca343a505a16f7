#pragma once
// The bytes of a preferences file, and putting them on disk safely. Private to the prefs module
// (and its tests).
//
// A file is a JSON body followed by one end line that carries the body's length and CRC-32:
//   {"lowlight-prefs": 1, "entries": [
//   {"key": "Level", "int": 3},
//   ...
//   ]}
//   lowlight-prefs-end 1234 89abcdef
// Every cut or changed byte breaks the end line, the length or the checksum, so damage is always
// detected; the JSON checks after that catch files written by hand or by another program.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace engine::prefsfile {

constexpr size_t kMaxFileBytes = size_t(16) << 20;  // larger files are treated as damaged

uint32_t crc32(std::string_view bytes);

// The whole file for these entries.
std::string encode(const std::vector<PrefEntry>& entries);
// Appends the end line to a body (which must end in '\n').
std::string seal(std::string_view body);

struct Decoded {
    bool ok = false;
    std::string reason;  // why the bytes are damaged, e.g. "checksum mismatch"
    std::vector<PrefEntry> entries;
};
Decoded decode(std::string_view bytes);

// Reading one file from disk.
struct FileState {
    enum class Kind { Missing, Good, Damaged };
    Kind kind = Kind::Missing;
    std::string reason;  // for Damaged: "is damaged (checksum mismatch)", "cannot be read (...)"
    std::vector<PrefEntry> entries;
    std::string bytes;  // the file as read, for Good
};
FileState readFile(const std::string& path);

// Renames a damaged file to PATH.damaged-YYYYMMDD-HHMMSS[-N], never replacing anything.
// Returns the new path, or "" with `error` set.
std::string setAside(const std::string& path, std::string& error);

// Replaces PATH by BYTES so that a crash at any moment leaves the old or the new file: writes
// PATH.tmp, syncs it, renames it over PATH and syncs the folder. The old PATH, when good, becomes
// PATH.bak first (hard link, else a synced copy); when damaged it is set aside, with an error in
// the log. Returns false with `error` set when the new file could not be put in place.
bool replaceFile(const std::string& dir, const std::string& path, const std::string& bytes,
                 std::string& error);

}  // namespace engine::prefsfile
