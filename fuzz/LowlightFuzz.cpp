// libFuzzer entry for the readers of everything a level designer or a player's disk can hand the
// game. LOWLIGHT_FUZZ_TARGET picks the reader; each input becomes that file of a fresh content
// folder and goes through the game's own path (open the content, load the first scene, play a
// second of it), so a fault that only shows while a scene runs is found too. A crash, a
// sanitizer report, a time-out or an allocation over the limit is a find; ./test --fuzz runs it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/InputScript.h"
#include "platform/prefs/PrefsFile.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// One scene around the file under test, by the role that file plays.
const char* kEmptyScene = R"({"objects": []})";
const char* kWalker = R"({"objects": [
  {"id": "floor", "static": true, "position": [0, -0.5, 0],
   "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
  {"id": "walker", "components": [{"type": "NavMeshAgent"}]}]})";
const char* kClipPlayer = R"({"objects": [{"id": "a", "components": [
  {"type": "Animation", "clip": "Fuzz"}], "children": [{"id": "b"}]}]})";
const char* kMachine = R"({"objects": [{"id": "a", "components": [
  {"type": "Animator", "runtimeAnimatorController": "Fuzz"}]}]})";
const char* kPainted = R"({"objects": [{"id": "a", "components": [
  {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Fuzz"]}]}]})";
const char* kInstance = R"({"objects": [{"prefab": "Fuzz"}]})";

struct Target {
    const char* name;
    const char* file;   // where the input goes in the content folder; null: not a content file
    const char* scene;  // the scene Fuzz played around it (when the input is not the scene)
};
const Target kTargets[] = {
    {"scene", "scenes/Fuzz.json", nullptr},
    {"template", "prefabs/Fuzz.json", kInstance},
    {"buildlist", "build.json", kEmptyScene},
    {"clip", "animations/Fuzz.json", kClipPlayer},
    {"controller", "animators/Fuzz.json", kMachine},
    {"material", "materials/Fuzz.json", kPainted},
    {"navigation", "navigation.json", kWalker},
    {"quality", "quality.json", kEmptyScene},
    {"prefs", nullptr, nullptr},
    {"input", nullptr, kEmptyScene},
};

const Target* gTarget = nullptr;
fs::path gRoot;
uint64_t gRuns = 0;

void write(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// A second of the game on a content folder; its exit code and messages are not the point.
void play(const fs::path& content, const std::string& inputFile) {
    RunOptions o;
    o.headless = true;
    o.contentDir = content.string();
    o.dataDir = (content / "data").string();
    o.frames = 60;
    o.inputFile = inputFile;
    std::ostringstream out, err;
    runHeadless(o, out, err);
}

void runContent(std::string_view input) {
    fs::path content = gRoot / std::to_string(gRuns++);  // fresh: no cache outlives an input
    bool ownBuildList = std::string_view(gTarget->file ? gTarget->file : "") == "build.json";
    if (!ownBuildList) write(content / "build.json", R"({"scenes": ["Fuzz"]})");
    write(content / "scenes/Fuzz.json", gTarget->scene ? gTarget->scene : "");
    std::string inputFile;
    if (gTarget->file) {
        write(content / gTarget->file, input);
    } else {
        inputFile = (content / "walk.input").string();
        write(inputFile, input);
        std::vector<InputEvent> events;
        std::string error;
        if (parseInputScript(input, events, error)) checkInputScriptNames(events, error);
    }
    play(content, inputFile);
    std::error_code ec;
    fs::remove_all(content, ec);
}

// The raw file, and the same bytes as the body of a sealed file, so that the checks behind the
// checksum are reached too.
void runPrefs(std::string_view input) {
    prefsfile::decode(input);
    std::string body(input);
    if (body.empty() || body.back() != '\n') body += '\n';
    prefsfile::decode(prefsfile::seal(body));
}

// A libFuzzer dictionary of level data's words: every component type and field name, quoted as
// JSON writes them, and the object keys. Mutations then swap whole names instead of letters.
void writeDictionary(const char* path) {
    std::ofstream out(path);
    auto word = [&](std::string_view w) { out << "\"\\\"" << w << "\\\"\"\n"; };
    for (const char* key : {"objects", "id", "name", "tag", "layer", "active", "static", "position",
                            "rotation", "scale", "components", "children", "type", "enabled", "ref",
                            "component", "prefab", "renderSettings"})
        word(key);
    for (const TypeInfo* t : Registry::all()) {
        word(t->name);
        for (const FieldInfo& f : t->fields) word(f.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dict = std::getenv("LOWLIGHT_FUZZ_WRITE_DICTIONARY")) {
        writeDictionary(dict);
        std::exit(0);
    }
    const char* name = std::getenv("LOWLIGHT_FUZZ_TARGET");
    for (const Target& t : kTargets)
        if (name && std::string_view(name) == t.name) gTarget = &t;
    if (!gTarget) {
        std::cerr << "lowlight_fuzz: set LOWLIGHT_FUZZ_TARGET to one of:";
        for (const Target& t : kTargets) std::cerr << ' ' << t.name;
        std::cerr << '\n';
        std::exit(2);
    }
    std::error_code ec;
    fs::path shm = "/dev/shm";
    gRoot = (fs::is_directory(shm, ec) ? shm : fs::temp_directory_path()) /
            ("lowlight-fuzz-" + std::to_string(::getpid()));
    Log::setPrintEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    if (std::string_view(gTarget->name) == "prefs")
        runPrefs(input);
    else
        runContent(input);
    return 0;
}
