#pragma once
// What the game calls to remember things between runs: one current preferences store. With no
// store opened it works in memory only (tests).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// $XDG_DATA_HOME/lowlight, else $HOME/.local/share/lowlight.
std::string defaultDataDir();

class PlayerPrefs {
public:
    static int32_t GetInt(std::string_view key) { return store().getInt(key); }
    static int32_t GetInt(std::string_view key, int32_t fallback) {
        return store().getInt(key, fallback);
    }
    static void SetInt(std::string_view key, int32_t value) { store().setInt(key, value); }
    static float GetFloat(std::string_view key) { return store().getFloat(key); }
    static float GetFloat(std::string_view key, float fallback) {
        return store().getFloat(key, fallback);
    }
    static void SetFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static std::string GetString(std::string_view key) { return store().getString(key); }
    static std::string GetString(std::string_view key, std::string_view fallback) {
        return store().getString(key, fallback);
    }
    static void SetString(std::string_view key, std::string_view value) {
        store().setString(key, value);
    }
    static bool HasKey(std::string_view key) { return store().hasKey(key); }
    static void DeleteKey(std::string_view key) { store().deleteKey(key); }
    static void DeleteAll() { store().deleteAll(); }
    static void Save() { store().flush(); }

    // Makes DIR/prefs.json the current store (closing the previous one first).
    static bool open(const std::string& dataDir) { return store().open(dataDir); }
    // Flushes if dirty and closes; the facade is then empty and in memory only.
    static void close() { store().close(); }
    static PrefsStore& store();
};

}  // namespace engine
