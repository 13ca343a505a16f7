#pragma once
// Shared by the tests that drive the real `lowlight` program: a throwaway folder per test, the
// program run there with a clean environment, and reading the `--dump` it writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "support/TempDir.h"

namespace scenario {

namespace fs = std::filesystem;
using engine::Value;
using Strings = std::vector<std::string>;

inline const std::string kBinary = LOWLIGHT_BINARY;
inline const std::string kSource = LOWLIGHT_SOURCE_DIR;

// The whole file; empty when it cannot be read.
inline std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// `s` as one word of a POSIX shell command, whatever it holds.
inline std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline Strings linesOf(const std::string& text) {
    Strings out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// The clip of each `sound` line of a trace, in order.
inline Strings soundClips(const std::string& trace) {
    Strings clips;
    for (const std::string& line : linesOf(trace)) {
        std::istringstream words(line);
        std::string frame, time, kind, source, clip;
        words >> frame >> time >> kind >> source >> clip;
        if (kind == "sound") clips.push_back(clip);
    }
    return clips;
}

// "SOURCE CLIP" of each `sound` line of a trace, in order; a source with a space stays quoted.
inline Strings soundLines(const std::string& trace) {
    Strings out;
    for (const std::string& line : linesOf(trace)) {
        std::istringstream in(line);
        Strings w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.size() < 6 || w[2] != "sound") continue;
        std::string source = w[3];
        for (size_t i = 4; i + 2 < w.size(); ++i) source += " " + w[i];
        out.push_back(source + " " + w[w.size() - 2]);
    }
    return out;
}

// Parses a JSON file into `out`; a failure names the file and the fault.
inline ::testing::AssertionResult readJson(const fs::path& file, Value& out) {
    engine::JsonError error;
    if (engine::parseJson(readFile(file), out, error)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << file.string() << ": " << engine::describe(error);
}

// What one run of the program left behind. `exit` is -1 when it did not exit by itself.
struct Result {
    int exit = -1;
    std::string out, err;
};

// A fresh folder per test, removed afterwards, and the program run with its files in it.
class ProgramTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    void write(const std::string& name, const std::string& text) const {
        fs::create_directories((dir_ / name).parent_path());
        std::ofstream(dir_ / name, std::ios::binary) << text;
    }

    // Runs the program with no input and without the caller's LOWLIGHT_* variables or display,
    // so a developer's settings do not leak in and their desktop never gets a window. `env`
    // adds NAME=VALUE words (already quoted) to the program's environment.
    Result run(const Strings& args, const std::string& env = "") const {
        std::string cmd = "env -u LOWLIGHT_CONTENT -u LOWLIGHT_LOG -u DISPLAY -u WAYLAND_DISPLAY " +
                          env + " " + quoted(kBinary);
        for (const std::string& a : args) cmd += " " + quoted(a);
        cmd += " >" + quoted(path("stdout")) + " 2>" + quoted(path("stderr")) + " </dev/null";
        int status = std::system(cmd.c_str());
        Result r;
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(path("stdout"));
        r.err = readFile(path("stderr"));
        return r;
    }

    // Plays a scene of the repository's content headless with an input script of
    // tests/scenarios/, traced, its state dumped to dump.json in the test's folder.
    Result playRoom(const std::string& scene, const std::string& input) const {
        return run({"--headless", "--content", kSource + "/content", "--scene", scene, "--input",
                    kSource + "/tests/scenarios/" + input, "--trace", "--dump", path("dump.json"),
                    "--data-dir", path("data")});
    }

    engine::testing::TempDir temp_{"lowlight-scenario"};
    fs::path dir_ = temp_.path();
};

// The object at `path` ("Parent/Child") in a dump, or null.
inline const Value* objectAt(const Value& dump, const std::string& path) {
    const Value* objects = dump.find("objects");
    if (!objects || !objects->isArray()) return nullptr;
    for (const Value& o : objects->items())
        if (const Value* p = o.find("path"); p && p->isString() && p->asString() == path) return &o;
    return nullptr;
}

// The component of that type on the object at `path` (its "enabled" and "fields"), or null.
inline const Value* componentAt(const Value& dump, const std::string& path,
                                const std::string& type) {
    const Value* object = objectAt(dump, path);
    const Value* components = object ? object->find("components") : nullptr;
    if (!components || !components->isArray()) return nullptr;
    for (const Value& c : components->items())
        if (const Value* t = c.find("type"); t && t->isString() && t->asString() == type) return &c;
    return nullptr;
}

// A field of that component, or null when anything on the way is missing.
inline const Value* fieldAt(const Value& dump, const std::string& path, const std::string& type,
                            const std::string& field) {
    const Value* component = componentAt(dump, path, type);
    const Value* fields = component ? component->find("fields") : nullptr;
    return fields ? fields->find(field) : nullptr;
}

// The same as a value, null when missing, so a comparison needs no guard.
inline Value fieldValue(const Value& dump, const std::string& path, const std::string& type,
                        const std::string& field) {
    const Value* f = fieldAt(dump, path, type, field);
    return f ? *f : Value();
}

}  // namespace scenario
