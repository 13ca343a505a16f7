/*
 * Runs one preferences command from the command line and returns its exit code. The words are
 * checked before the store is opened, because opening can create the folder and rename damaged
 * files. Values go to `out` and problems to `err`. Commands that change something save through
 * saved, so a failed write shows in the exit code.
 */
#include "platform/prefs/PrefsTool.h"

#include <charconv>
#include <ostream>

#include "platform/core/Text.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

namespace {

// The whole text must be the number: "12abc" stops at the "a" and fails. from_chars also takes no
// leading space or plus sign, and reports 2147483648 as out of range for an int32.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && p == text.data() + text.size();
}

bool parseValue(PrefType type, const std::string& text, PrefValue& out) {
    if (type == PrefType::String) {
        out = text;
        return true;
    }
    if (type == PrefType::Int) {
        int32_t i = 0;
        if (!parseNumber(text, i)) return false;
        out = i;
        return true;
    }
    float f = 0;
    if (!parseNumber(text, f)) return false;
    out = f;
    return true;
}

int usage(std::ostream& err, const std::string& problem) {
    err << "lowlight prefs: " << problem << "\n" << prefsToolUsage();
    return kPrefsUsage;
}

int saved(PrefsStore& store, std::ostream& err) {
    // Flushes here because the store's destructor has no way to report a failure. After a failed
    // write the store is still dirty, so the destructor tries again, but the exit code stays the
    // same. Setting a key to the value it already has normally writes nothing and succeeds.
    if (store.flush()) return kPrefsOk;
    err << "lowlight prefs: " << store.path() << " could not be written (see the log above)\n";
    return kPrefsNotSaved;
}

int list(PrefsStore& store, std::ostream& out) {
    for (const PrefEntry& e : store.entries()) {
        out << escapeLine(e.key) << '\t' << prefTypeName(prefTypeOf(e.value)) << '\t'
            << escapeLine(formatPrefValue(e.value)) << '\n';
    }
    return kPrefsOk;
}

int get(PrefsStore& store, const std::string& key, std::ostream& out, std::ostream& err) {
    const PrefValue* v = store.find(key);
    if (!v) {
        err << "lowlight prefs: no key \"" << escapeLine(key) << "\"\n";
        return kPrefsNoKey;
    }
    // Printed without escaping, unlike in list, so a string with line breaks covers several lines.
    out << formatPrefValue(*v) << '\n';
    return kPrefsOk;
}

int set(PrefsStore& store, const std::vector<std::string>& args, std::ostream& err) {
    // Relies on runPrefsTool having checked that there are four words.
    const std::string &key = args[1], &typeName = args[2], &text = args[3];
    PrefType type;
    if (!parsePrefType(typeName, type))
        return usage(err, "unknown type \"" + typeName + "\" (int, float or string)");
    PrefValue value;
    if (!parseValue(type, text, value))
        return usage(err, "\"" + text + "\" is not a valid " + typeName);
    if (auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
    return saved(store, err);
}

int remove(PrefsStore& store, const std::string& key, std::ostream& err) {
    if (!store.deleteKey(key)) {
        err << "lowlight prefs: no key \"" << escapeLine(key) << "\"\n";
        return kPrefsNoKey;
    }
    return saved(store, err);
}

// Number of words each command takes, the command included.
size_t wordsOf(const std::string& command) {
    // Zero marks an unknown command. "set Level int 3" has four words.
    if (command == "list") return 1;
    if (command == "get" || command == "delete") return 2;
    if (command == "set") return 4;
    return 0;
}

}  // namespace

const char* prefsToolUsage() {
    return "usage: lowlight prefs [--data-dir DIR] COMMAND\n"
           "  list                              every key: KEY<TAB>TYPE<TAB>VALUE\n"
           "  get KEY                           print the value of KEY\n"
           "  set KEY int|float|string VALUE    set KEY and save\n"
           "  delete KEY                        delete KEY and save\n"
           "exit codes: 0 done, 1 no such key, 2 usage error, 3 the file could not be written\n";
}

int runPrefsTool(const std::vector<std::string>& args, const std::string& dataDir,
                 std::ostream& out, std::ostream& err) {
    if (args.empty()) return usage(err, "no command");
    const std::string& command = args[0];
    size_t words = wordsOf(command);
    if (words == 0) return usage(err, "unknown command \"" + command + "\"");
    // The exact count makes the args[1] to args[3] lookups below valid. A value with spaces must
    // arrive as a single argument.
    if (args.size() != words) return usage(err, "wrong number of words for " + command);
    PrefsStore store;
    if (!store.open(dataDir)) {
        err << "lowlight prefs: cannot use the data folder " << dataDir << "\n";
        return kPrefsNotSaved;
    }
    // Even list and get can write the file: when open started from the backup, the store is dirty
    // and its destructor flushes it.
    if (command == "list") return list(store, out);
    if (command == "get") return get(store, args[1], out, err);
    if (command == "set") return set(store, args, err);
    // Only "delete" can reach this line, since wordsOf knows no other command. A new command added
    // there needs its own branch above, or it would delete a key.
    return remove(store, args[1], err);
}

}  // namespace engine
