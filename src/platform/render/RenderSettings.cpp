/*
 * Holds the scene's fog and ambient light values and the table of six quality levels. Scene
 * settings are read into a copy that is stored only when every key was good. Quality levels are
 * loaded on demand: the accessors call ensureLoaded, which reads the content folder's file or
 * falls back to the built-in table, and install then puts the result into one shared state. A
 * current level of -1 and a NaN shadow distance both mean not chosen yet, and install fills them
 * in.
 */
#include "platform/render/RenderSettings.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Asset.h"
#include "platform/core/ComponentList.h"
#include "platform/core/ContentChecks.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scheduler.h"
#include "platform/render/RenderInternal.h"

namespace engine {

// Repeats the initial values in the header; the two must be changed together, or a later runtime
// would start differently from the first.
void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.5f, 0.5f, 0.5f, 1};
    fogDensity = 0.01f;
    fogStartDistance = 0;
    fogEndDistance = 300;
    ambientLight = {0.2f, 0.2f, 0.2f, 1};
    ambientIntensity = 1;
}

// With the default range of 0 to 300 m, linear fog at 75 m gives 225 / 300 = 0.75. With density
// 0.01, the exponential mode gives about 0.37 at 100 m and the squared mode about 0.78 at 50 m.
float RenderSettings::fogFactor(float d) {
    if (!fog) return 1;
    switch (fogMode) {
        case FogMode::Linear:
            // An empty or reversed range becomes a hard edge at the start distance, which also
            // avoids dividing by zero.
            if (fogEndDistance <= fogStartDistance) return d < fogStartDistance ? 1.0f : 0.0f;
            return Mathf::Clamp01((fogEndDistance - d) / (fogEndDistance - fogStartDistance));
        case FogMode::Exponential:
            return Mathf::Clamp01(std::exp(-fogDensity * d));
        case FogMode::ExponentialSquared:
            return Mathf::Clamp01(std::exp(-(fogDensity * d) * (fogDensity * d)));
    }
    // Reached only when fogMode holds a number outside the enum.
    return 1;
}

namespace {

// Leaves out untouched when it returns false, so callers keep their earlier value.
bool readFloat(const Value& v, float& out) {
    if (!v.fitsFloat()) return false;
    out = float(v.asNumber());
    return true;
}

// The name must match exactly, including case; the numeric enum values are not accepted.
bool readFogMode(const Value& v, FogMode& out) {
    for (auto [mode, name] :
         {std::pair{FogMode::Linear, "Linear"}, std::pair{FogMode::Exponential, "Exponential"},
          std::pair{FogMode::ExponentialSquared, "ExponentialSquared"}})
        if (v.isString() && v.asString() == name) {
            out = mode;
            return true;
        }
    return false;
}

}  // namespace

namespace {

// The scene-wide values, read into a copy first so that a fault changes nothing.
struct Snapshot {
    // The members start from the values in force, so a key the block leaves out keeps its present
    // value instead of going back to the default.
    bool fog = RenderSettings::fog;
    FogMode mode = RenderSettings::fogMode;
    Color color = RenderSettings::fogColor, ambient = RenderSettings::ambientLight;
    float density = RenderSettings::fogDensity, start = RenderSettings::fogStartDistance,
          end = RenderSettings::fogEndDistance, ambientIntensity = RenderSettings::ambientIntensity;

    bool read(const std::string& key, const Value& v) {
        // The comma makes the result true whatever was stored, so a valid "fog": false is not
        // mistaken for a failed read.
        if (key == "fog") return v.isBool() && ((fog = v.asBool()), true);
        if (key == "fogMode") return readFogMode(v, mode);
        if (key == "fogColor") return readColorValue(v, color);
        if (key == "fogDensity") return readFloat(v, density);
        if (key == "fogStartDistance") return readFloat(v, start);
        if (key == "fogEndDistance") return readFloat(v, end);
        if (key == "ambientLight") return readColorValue(v, ambient);
        if (key == "ambientIntensity") return readFloat(v, ambientIntensity);
        return false;
    }
    // Stops at the first fault. Keys read before it have changed only this copy, which the caller
    // then drops without calling store.
    bool readAll(const Value& s, std::string& error) {
        if (!s.isObject()) {
            error = "render settings must be an object";
            return false;
        }
        for (auto& [key, v] : s.members())
            if (!read(key, v)) {
                error =
                    "render settings: \"" + key + "\" is unknown or has a value of the wrong kind";
                return false;
            }
        return true;
    }
    void store() const {
        RenderSettings::fog = fog;
        RenderSettings::fogMode = mode;
        RenderSettings::fogColor = color;
        RenderSettings::fogDensity = density;
        RenderSettings::fogStartDistance = start;
        RenderSettings::fogEndDistance = end;
        RenderSettings::ambientLight = ambient;
        RenderSettings::ambientIntensity = ambientIntensity;
    }
};

}  // namespace

bool RenderSettings::check(const Value& s, std::string& error) {
    Snapshot c;
    return c.readAll(s, error);
}

bool RenderSettings::apply(const Value& s, std::string& error) {
    Snapshot c;
    if (!c.readAll(s, error)) return false;
    c.store();
    return true;
}

// ---------------------------------------------------------------- quality

namespace {

// One instance serves the whole process, so it outlives a runtime; reset marks it stale.
struct QualityState {
    std::vector<QualityLevel> levels;
    std::vector<std::string> names;
    // An index into levels, which is filled only by install; every reader has to go through
    // ensureLoaded first.
    int defaultLevel = 5;
    int current = -1;        // -1: the default, once the file is read
    std::string loadedRoot;  // the content folder the levels come from
    bool loaded = false;
};

QualityState& state() {
    static QualityState s;
    return s;
}

// Values follow the member order of QualityLevel: name, shadow distance, shadows, pixel lights,
// anti-aliasing samples, resolution scale. Reordering that struct would silently change this
// table.
std::vector<QualityLevel> builtInLevels() {
    return {{"Fastest", 15, false, 0, 0, 0.5f}, {"Fast", 20, false, 0, 0, 0.75f},
            {"Simple", 40, true, 1, 0, 1},      {"Good", 70, true, 2, 0, 1},
            {"Beautiful", 150, true, 3, 2, 1},  {"Fantastic", 150, true, 4, 4, 1}};
}

// Fills q key by key, so keys that are absent keep what q held before. On failure q may be half
// filled and must not be used.
bool readLevel(const Value& v, QualityLevel& q, std::string& why) {
    const Value* name = v.find("name");
    if (!v.isObject() || !name || !name->isString() || name->asString().empty()) {
        why = "needs a \"name\"";
        return false;
    }
    q.name = name->asString();
    auto readOne = [&q](const std::string& key, const Value& f) {
        if (key == "name") return true;
        if (key == "shadows") return f.isBool() && ((q.shadows = f.asBool()), true);
        float n = 0;
        // Every key handled below is a number that may not be negative, so one check serves them
        // all.
        if (!readFloat(f, n) || n < 0) return false;
        if (key == "shadowDistance")
            q.shadowDistance = n;
        else if (key == "pixelLightCount" && n <= 64)
            q.pixelLightCount = int(n);
        else if (key == "antiAliasing" && n <= 16)
            q.antiAliasing = int(n);
        else if (key == "resolutionScale" && n > 0 && n <= 1)
            q.resolutionScale = n;
        else
            return false;
        return true;
    };
    for (auto& [key, f] : v.members())
        if (!readOne(key, f)) {
            why = "\"" + key + "\" is unknown or out of range";
            return false;
        }
    return true;
}

// Expects a full table of levels and a default inside it. A level that was already chosen survives
// a reload, as does a shadow distance that is no longer NaN.
void install(std::vector<QualityLevel> levels, int defaultLevel) {
    QualityState& s = state();
    s.levels = std::move(levels);
    s.defaultLevel = defaultLevel;
    s.names.clear();
    for (auto& l : s.levels) s.names.push_back(l.name);
    s.loaded = true;
    // Has to come before the shadow distance is looked up, since -1 is no index into levels.
    if (s.current < 0) s.current = defaultLevel;
    if (std::isnan(QualitySettings::shadowDistance))
        QualitySettings::shadowDistance = s.levels[size_t(s.current)].shadowDistance;
}

// quality.json read, not yet installed.
bool readQualityFile(const std::string& path, std::vector<QualityLevel>& out, int& def,
                     std::string& error) {
    Value doc;
    if (!loadJsonFile(path, doc, error)) return false;
    const Value* levels = doc.find("levels");
    if (!levels || !levels->isArray() || levels->size() != QualitySettings::kLevelCount) {
        error = path + ": \"levels\" must list exactly 6 quality levels";
        return false;
    }
    // Each entry starts from the QualityLevel defaults, so a level with only a name gets 40 m
    // shadows and 2 pixel lights.
    out.assign(QualitySettings::kLevelCount, QualityLevel{});
    for (int i = 0; i < QualitySettings::kLevelCount; ++i) {
        std::string why;
        if (!readLevel((*levels)[size_t(i)], out[size_t(i)], why)) {
            error = path + ": levels[" + std::to_string(i) + "]: " + why;
            return false;
        }
    }
    def = 5;
    if (const Value* d = doc.find("default")) {
        if (!d->isInt() || d->asInt() < 0 || d->asInt() >= QualitySettings::kLevelCount) {
            error = path + ": \"default\" must be a level number 0..5";
            return false;
        }
        def = int(d->asInt());
    }
    return true;
}

// A missing file is no error here, because the built-in levels cover that case. The levels read
// are thrown away and the running state is not touched.
void checkQualityFile(const std::string& dir, std::vector<std::string>& errors) {
    std::string path = dir + "/quality.json", error;
    std::vector<QualityLevel> levels;
    int def = 0;
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !readQualityFile(path, levels, def, error))
        errors.push_back(error);
}
ENGINE_CONTENT_FILE_CHECK(checkQualityFile)

}  // namespace

// Installs only after the whole file has been read, so a faulty one leaves the levels in force as
// they were.
bool QualitySettings::loadFile(const std::string& path, std::string& error) {
    std::vector<QualityLevel> levels;
    int def = 5;
    if (!readQualityFile(path, levels, def, error)) return false;
    install(std::move(levels), def);
    return true;
}

// Cheap once loaded, which matters because it runs at every frame start and in every accessor. A
// change of content folder makes it load again.
void QualitySettings::ensureLoaded() {
    QualityState& s = state();
    if (s.loaded && s.loadedRoot == Assets::contentRoot()) return;
    // Recorded before the file is read. Together with the fallback install this means a faulty
    // file is logged once, not again every frame.
    s.loadedRoot = Assets::contentRoot();
    std::string path = s.loadedRoot + "/quality.json";
    std::string error;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return install(builtInLevels(), 5);
    if (loadFile(path, error)) return;
    Log::error(error + " (the built-in quality levels apply)");
    install(builtInLevels(), 5);
}

// The old levels may stay in memory, because clearing loaded forces an install before they are
// next read. The NaN lets that install take the new default level's distance.
void QualitySettings::reset() {
    QualityState& s = state();
    s.loaded = false;
    s.current = -1;
    shadowDistance = std::numeric_limits<float>::quiet_NaN();
}

int QualitySettings::GetQualityLevel() {
    ensureLoaded();
    return state().current;
}

// The second argument is ignored. Loading comes first because the level table may still be empty,
// and it is indexed below.
void QualitySettings::SetQualityLevel(int index, bool) {
    ensureLoaded();
    if (index < 0 || index >= kLevelCount) {
        Component* c = detail::currentComponent();
        Log::warning((c ? media::where(c) + ": " : std::string()) + "quality level " +
                     std::to_string(index) + " does not exist (0..5)");
        index = std::clamp(index, 0, kLevelCount - 1);
    }
    state().current = index;
    // Replaces any distance that game code set directly, even when the level itself stays the
    // same.
    shadowDistance = state().levels[size_t(index)].shadowDistance;
}

const std::vector<std::string>& QualitySettings::names() {
    ensureLoaded();
    return state().names;
}

// The reference points into the shared table and is valid only until the next install replaces it.
const QualityLevel& QualitySettings::level(int index) {
    ensureLoaded();
    return state().levels[size_t(std::clamp(index, 0, kLevelCount - 1))];
}

}  // namespace engine
