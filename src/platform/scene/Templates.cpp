/*
 * Builds templates from JSON files in the content root's prefabs folder and keeps the outcome per
 * name, either the finished template or its list of faults. Templates::acquire checks the name,
 * looks in both maps and only then reads the file through buildTemplate; Prefabs::load wraps it
 * and turns a failure into plain strings. A chain of names being loaded makes a template requested
 * during its own build an error instead of endless recursion. Everything shares one static cache
 * without a lock, so calls must not overlap across threads.
 */
#include <algorithm>
#include <filesystem>
#include <map>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/scene/LevelBuilder.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

namespace {
struct TemplateCache {
    std::string root;  // the content root the templates came from
    std::map<std::string, std::unique_ptr<Template>, std::less<>> ready;
    std::map<std::string, std::vector<std::string>, std::less<>> broken;  // name -> its faults
    std::vector<std::string> loading;  // the chain being loaded now, outermost first
};
TemplateCache& cache() {
    static TemplateCache c;
    return c;
}

// Destroys the cached templates, so pointers handed out earlier by acquire or load dangle
// afterwards.
void clearCache() {
    cache().ready.clear();
    cache().broken.clear();
}

// Templates belong to one content folder; opening another one forgets them.
void followContentRoot() {
    TemplateCache& c = cache();
    // While a load is running the cache stays, since clearing it could destroy templates that the
    // load has already obtained.
    if (c.root == Assets::contentRoot() || !c.loading.empty()) return;
    clearCache();
    c.root = Assets::contentRoot();
}

std::string templatePath(std::string_view name) {
    return Assets::contentRoot() + "/prefabs/" + std::string(name) + ".json";
}

// "A -> B -> A" from the first time `name` entered the chain.
std::string cycleText(const std::vector<std::string>& chain, const std::string& name) {
    std::string s;
    // With chain A, B, C and name B this gives "B -> C -> B"; A only led to the cycle and is left
    // out.
    for (auto it = std::find(chain.begin(), chain.end(), name); it != chain.end(); ++it)
        s += *it + " -> ";
    return s + name;
}

std::unique_ptr<Template> buildTemplate(const std::string& name, std::vector<std::string>& errors) {
    std::string file = templatePath(name);
    Value doc;
    std::string jsonError;
    if (!loadJsonFile(file, doc, jsonError)) {
        errors.push_back(jsonError);
        return nullptr;
    }
    ErrorList list(ErrorList::kPerFile);
    FileBuilder builder(file, FileBuilder::Mode::Template, list);
    builder.buildDocument(doc);
    // References are resolved even after faults in the document, so one attempt can report both
    // kinds.
    builder.resolveReferences();
    if (list.empty()) return builder.takeTemplate(name);
    list.close(file);
    builder.discard();
    errors = list.list();
    return nullptr;
}
}  // namespace

Template::Template() = default;
Template::~Template() {
    while (!objects.empty()) objects.pop_back();  // children before parents
}

const Template* Templates::acquire(std::string_view name, ErrorList& errors, std::string& why) {
    followContentRoot();
    TemplateCache& c = cache();
    std::string n(name);
    if (!isSafeContentName(name)) {
        why = "'" + n + "' is not a valid template name";
        return nullptr;
    }
    // The maps' std::less<> lets find take the string_view without building a string.
    if (auto it = c.ready.find(name); it != c.ready.end()) return it->second.get();
    if (auto it = c.broken.find(name); it != c.broken.end()) {
        errors.addAll(it->second);
        why = "template '" + n + "' has errors";
        return nullptr;
    }
    if (std::find(c.loading.begin(), c.loading.end(), n) != c.loading.end()) {
        why = "template '" + n + "' contains itself (" + cycleText(c.loading, n) + ")";
        return nullptr;
    }
    std::error_code ec;
    // The error_code overload makes a file system failure count as a missing file rather than
    // throw. A missing file is not remembered, so one added later is found.
    if (!std::filesystem::is_regular_file(templatePath(name), ec)) {
        why = "no template named '" + n + "' in " + Assets::contentRoot() + "/prefabs";
        return nullptr;
    }
    c.loading.push_back(n);
    std::vector<std::string> own;
    std::unique_ptr<Template> t = buildTemplate(n, own);
    c.loading.pop_back();
    if (!t) {
        // The faults must be copied to the caller before the next line moves them into the cache.
        errors.addAll(own);
        c.broken.emplace(n, std::move(own));
        why = "template '" + n + "' has errors";
        return nullptr;
    }
    return c.ready.emplace(n, std::move(t)).first->second.get();
}

GameObject* Prefabs::load(std::string_view name, std::vector<std::string>& errors) {
    ErrorList list;
    std::string why;
    const Template* t = Templates::acquire(name, list, why);
    if (t) return t->root();
    // The summary in why is used only when no detailed faults were gathered.
    if (list.empty()) list.add(why);
    errors.insert(errors.end(), list.list().begin(), list.list().end());
    return nullptr;
}

std::string Prefabs::nameOf(const GameObject* root) {
    for (auto& [name, t] : cache().ready)
        if (t->root() == root) return name;
    return {};
}

void Prefabs::clear() {
    clearCache();
}

}  // namespace engine
