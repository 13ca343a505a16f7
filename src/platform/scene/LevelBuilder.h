#pragma once
// Internal to the scene module: turns one level-data file (a scene or a template) into objects.
// Game code includes SceneLoader.h or SceneManager.h instead.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;
class Component;

// Every fault of one load, in the order found, each text once (a broken template named by
// several fields is reported once). A list made for one file keeps its first kPerFile faults
// and counts the rest, so a file of a million bad entries is not a million lines to read.
class ErrorList {
public:
    static constexpr size_t kPerFile = 50;
    ErrorList() = default;
    explicit ErrorList(size_t cap) : cap_(cap) {}

    void add(std::string e) {
        if (list_.size() >= cap_)
            ++unlisted_;
        else if (seen_.insert(e).second)
            list_.push_back(std::move(e));
    }
    // Ends a file's list with the count of the faults it did not keep.
    void close(const std::string& file) {
        if (unlisted_ == 0) return;
        list_.push_back(file + ": " + std::to_string(unlisted_) + " more error" +
                        (unlisted_ == 1 ? "" : "s") + " not listed");
        unlisted_ = 0;
    }
    void addAll(const std::vector<std::string>& es) {
        for (const auto& e : es) add(e);
    }
    bool empty() const { return list_.empty(); }
    const std::vector<std::string>& list() const { return list_; }

private:
    std::vector<std::string> list_;
    std::unordered_set<std::string> seen_;
    size_t cap_ = size_t(-1);
    size_t unlisted_ = 0;
};

// An object of a file under its id, so that references can name it by a path of ids.
struct IdNode {
    std::string id;
    GameObject* object = nullptr;  // null: it could not be built (and that was reported)
    std::vector<std::unique_ptr<IdNode>> children;
    // The first child with that id (a repeated id is an error of its own).
    IdNode* child(std::string_view childId) const;
    IdNode& add(std::string childId, GameObject* go);

private:
    std::unordered_map<std::string_view, IdNode*> byId_;  // views of the children's ids
};

// A loaded template: detached objects the cache owns, parents before children.
struct Template {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::unique_ptr<IdNode> ids;  // a nameless top whose one child is the root
    const IdNode& rootNode() const { return *ids->children.front(); }
    GameObject* root() const { return rootNode().object; }
    Template();
    ~Template();  // children before parents
};

// The template cache (Templates.cpp). A null result explains itself in `why` (the message for
// the field that named it); the template file's own faults go to `errors`.
namespace Templates {
const Template* acquire(std::string_view name, ErrorList& errors, std::string& why);
}

class FileBuilder final : public FieldReader {
public:
    // [objects] in one scene or template file, instances' copies included
    static constexpr size_t kMaxObjects = 100000;
    enum class Mode {
        Scene,     // runtime objects, built under the caller's Runtime::BuildScope
        Template,  // detached objects this builder owns until takeTemplate()
    };
    FileBuilder(std::string file, Mode mode, ErrorList& errors);
    ~FileBuilder() override;

    // A scene document {"objects": [...]}, or a template document: one object.
    void buildDocument(const Value& doc);
    // Points every reference at its target, once every object of the file exists.
    void resolveReferences();
    // Destroys everything built, without lifecycle calls.
    void discard();

    const std::vector<GameObject*>& made() const { return made_; }
    std::unique_ptr<Template> takeTemplate(std::string name);

    // ---- FieldReader ----
    void error(std::string_view message) override;
    void pushPath(std::string_view segment) override { fieldPath_.emplace_back(segment); }
    void popPath() override { fieldPath_.pop_back(); }
    void deferRef(const Value& v, const RefRequest& request) override;
    GameObject* loadPrefab(std::string_view name) override;
    Object* loadAsset(const AssetKind& kind, std::string_view name) override;

private:
    struct PendingRef {
        RefRequest request;
        std::string path;
        const TypeInfo* component = nullptr;
        std::string where;
    };
    class FieldScope;

    std::string where() const;
    void errorAt(const std::string& where, std::string_view message);
    GameObject* makeObject(const std::string& name, GameObject* parent);

    void checkSection(const std::string& key, const Value& block);
    void buildList(const Value& list, std::string_view key, IdNode& parentNode, GameObject* parent);
    void buildObject(const Value& v, IdNode& parentNode, GameObject* parent, size_t index);
    void buildInstance(const Value& v, IdNode& parentNode, GameObject* parent, size_t index);
    void setInstanceFields(const IdNode& instance, const Value& list);
    static std::string chooseId(const Value& v, const std::string& fallback, size_t index);
    void checkId(const Value& v, const std::string& id, const IdNode& parentNode, bool needsName);
    void checkKeys(const Value& v, std::span<const std::string_view> allowed);
    void applyProperties(GameObject* go, const Value& v);
    void applyLayer(GameObject* go, const Value& v);
    void addComponents(GameObject* go, const Value& list);
    const TypeInfo* componentType(const Value& c);
    void setEnabled(Component* c, const Value& v);
    void readField(Component* c, const std::string& key, const Value& v);
    void checkLimit(const struct Limit& limit, const FieldInfo& field, const Component* c);

    struct Copies;
    GameObject* copyTemplate(const Template& t, IdNode& parentNode, GameObject* parent,
                             const std::string& id);
    GameObject* copyNode(const IdNode& src, const std::string& id, IdNode& dstParent,
                         GameObject* parent, Copies& copies, const std::string& templateName);

    IdNode* findPath(std::string_view path) const;
    void resolve(const PendingRef& ref);

    std::string file_;
    Mode mode_;
    ErrorList& errors_;
    std::vector<std::string> objectPath_;             // ids from the root
    std::vector<std::string> fieldPath_;              // "Type.field", then ".member" / "[3]"
    std::unique_ptr<IdNode> ids_;                     // nameless top; its children are the roots
    std::vector<GameObject*> made_;                   // creation order, parents first
    std::vector<std::unique_ptr<GameObject>> owned_;  // Template mode
    std::vector<PendingRef> refs_;
};

// Names of scenes and templates stay inside their folder: no "..", no absolute paths.
bool isSafeContentName(std::string_view name);

}  // namespace engine
