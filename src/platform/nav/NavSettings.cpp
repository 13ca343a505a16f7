// content/navigation.json: how the mesh is built and what the areas are called and cost.
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/core/Json.h"
#include "platform/core/Limits.h"
#include "platform/nav/NavWorld.h"

namespace engine::nav {

namespace {

// Turns the settings JSON into NavMeshBuildSettings and repairs settings that come from elsewhere.
// loadSettingsFile starts from the defaults and passes each member of the document through
// readMember, which overwrites a default only when the value passes its check; a fault becomes a
// line in the error list instead. sanitized applies the same number table and tile limits to a
// finished struct and puts the default back where a value is out of range. Nothing here keeps
// state between calls.
struct NumberField {
    float NavMeshBuildSettings::*member;
    Limit limit;
};

// Both readNumber and sanitized walk this table, so a float setting added here is parsed, checked
// and repaired without further code. Its name must also go into the list in readMember's "unknown
// setting" message, which is written by hand. tileSize is an int and so is handled apart in both
// places.
constexpr NumberField kNumbers[] = {
    {&NavMeshBuildSettings::agentRadius, {"agentRadius", 0, 10, "m", Limit::Above}},
    {&NavMeshBuildSettings::agentHeight, {"agentHeight", 0, 50, "m", Limit::Above}},
    {&NavMeshBuildSettings::maxClimb, {"maxClimb", 0, 10, "m"}},
    {&NavMeshBuildSettings::maxSlope, {"maxSlope", 0, 89, "degrees"}},
    {&NavMeshBuildSettings::cellSize, {"cellSize", 0.01, 1, "m"}},
    {&NavMeshBuildSettings::cellHeight, {"cellHeight", 0.01, 1, "m"}},
    {&NavMeshBuildSettings::minRegionArea, {"minRegionArea", 0, 10000, "m^2"}},
};
constexpr int kMinTile = 16, kMaxTile = 1024;

// A stream drops trailing zeros where std::to_string would keep them: 0.3 prints as "0.3", not
// "0.300000".
std::string number(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The finite test rejects NaN and both infinities before the limit is asked; readNumber relies on
// this.
bool inRange(const NumberField& f, float v) {
    return std::isfinite(v) && f.limit.allows(v);
}

// All or nothing: entries gather in a local list that replaces s.areas only at the end, so the
// first fault returns with the earlier table untouched. The position in the list becomes the
// area's number, so reordering entries in the file renumbers the areas.
void readAreas(const Value& v, const std::string& at, NavMeshBuildSettings& s,
               std::vector<std::string>& errors) {
    if (!v.isArray() || v.size() > size_t(NavMesh::kMaxAreas)) {
        errors.push_back(at + ": expected a list of at most " + std::to_string(NavMesh::kMaxAreas) +
                         " {\"name\", \"cost\"} entries");
        return;
    }
    std::vector<NavMeshArea> areas;
    for (size_t i = 0; i < v.size(); ++i) {
        std::string here = at + "[" + std::to_string(i) + "]";
        const Value& e = v[i];
        const Value* name = e.find("name");
        const Value* cost = e.find("cost");
        // The entry's size must equal the number of known keys found, which catches stray keys:
        // {"name", "cost", "color"} has size 3 but only 2 are found, so it is refused.
        bool known = e.isObject() && e.size() == size_t(name != nullptr) + size_t(cost != nullptr);
        if (!known || !name || !name->isString() || name->asString().empty()) {
            errors.push_back(here + ": expected {\"name\": TEXT, \"cost\": NUMBER >= 1}");
            return;
        }
        NavMeshArea a{name->asString(), 1};
        // A missing cost keeps the 1 set above. The negated comparison also refuses NaN, and
        // fitsFloat guards the narrowing to float below.
        if (cost && (!cost->fitsFloat() || !(cost->asNumber() >= 1))) {
            errors.push_back(here + ".cost: expected a number of at least 1");
            return;
        }
        if (cost) a.cost = float(cost->asNumber());
        // World::areaFromName returns the first match, so a second area of the same name could not
        // be looked up by it.
        for (const NavMeshArea& other : areas)
            if (other.name == a.name) {
                errors.push_back(here + ".name: '" + a.name + "' names two areas");
                return;
            }
        areas.push_back(std::move(a));
    }
    s.areas = std::move(areas);
}

// Returns whether the name belongs to the table, not whether the value was good. A bad value is
// reported and still gives true, which keeps readMember from calling the same setting unknown as
// well.
bool readNumber(const Value::Member& m, const std::string& at, NavMeshBuildSettings& s,
                std::vector<std::string>& errors) {
    for (const NumberField& f : kNumbers) {
        if (m.first != f.limit.field) continue;
        float v = m.second.isNumber() ? float(m.second.asNumber()) : Mathf::Infinity;
        if (!m.second.isNumber() || !inRange(f, v))
            errors.push_back(at + ": expected a number " + f.limit.text());
        else
            s.*f.member = v;
        return true;
    }
    return false;
}

void readMember(const Value::Member& m, const std::string& file, NavMeshBuildSettings& s,
                std::vector<std::string>& errors) {
    std::string at = file + ": " + m.first;
    if (readNumber(m, at, s, errors)) return;
    if (m.first == "tileSize") {
        const Value& v = m.second;
        if (!v.isInt() || v.asInt() < kMinTile || v.asInt() > kMaxTile)
            errors.push_back(at + ": expected a whole number " + std::to_string(kMinTile) + ".." +
                             std::to_string(kMaxTile));
        else
            s.tileSize = int(v.asInt());
    } else if (m.first == "areas") {
        readAreas(m.second, at, s, errors);
    } else {
        errors.push_back(at +
                         ": unknown setting (known: agentRadius, agentHeight, maxClimb, "
                         "maxSlope, cellSize, cellHeight, tileSize, minRegionArea, areas)");
    }
}

}  // namespace

// Works on a copy and leaves the input alone. Each number is judged by itself, so one bad value
// does not cost the caller the good ones: a maxSlope of 95 goes back to its default while a valid
// cellSize beside it stays.
NavMeshBuildSettings sanitized(const NavMeshBuildSettings& in, std::vector<std::string>& faults) {
    NavMeshBuildSettings s = in;
    const NavMeshBuildSettings defaults;
    for (const NumberField& f : kNumbers) {
        if (inRange(f, s.*f.member)) continue;
        faults.push_back("navigation setting " + std::string(f.limit.field) + " " +
                         number(s.*f.member) + " is not " + f.limit.text() + "; using " +
                         number(defaults.*f.member));
        s.*f.member = defaults.*f.member;
    }
    if (s.tileSize < kMinTile || s.tileSize > kMaxTile) {
        faults.push_back("navigation setting tileSize " + std::to_string(s.tileSize) + " is not " +
                         std::to_string(kMinTile) + ".." + std::to_string(kMaxTile) + "; using " +
                         std::to_string(defaults.tileSize));
        s.tileSize = defaults.tileSize;
    }
    // World::rebuild copies these into a cost array of kMaxAreas entries. Costs below 1, and NaN
    // through the negated test, become 1.
    if (s.areas.size() > size_t(NavMesh::kMaxAreas)) s.areas.resize(size_t(NavMesh::kMaxAreas));
    for (NavMeshArea& a : s.areas)
        if (!(a.cost >= 1)) a.cost = 1;
    return s;
}

// A path that is not a regular file gives plain defaults and no error, so the settings file is
// optional. Unreadable JSON or a document that is not an object also gives defaults, but with an
// error line.
NavMeshBuildSettings loadSettingsFile(const std::string& file, std::vector<std::string>& errors) {
    NavMeshBuildSettings s;
    std::error_code ec;
    // The error_code overload returns false on a file system failure instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return s;
    Value doc;
    std::string jsonError;
    if (!loadJsonFile(file, doc, jsonError)) {
        errors.push_back(jsonError);
        return s;
    }
    if (!doc.isObject()) {
        errors.push_back(file + ": expected an object of settings");
        return s;
    }
    // Members are read independently: after a bad one the rest still apply, and all faults are
    // collected in one pass.
    for (const Value::Member& m : doc.members()) readMember(m, file, s, errors);
    return s;
}

}  // namespace engine::nav
