/*
 * Turns one parsed scene or template document into objects, recording faults with their location
 * and carrying on where it can. buildDocument walks the tree parents first, making the object, its
 * IdNode, its properties and components, then its children. References met on the way are queued,
 * and resolveReferences must run after the walk because a path may name an object built later. A
 * finished template leaves through takeTemplate; an unwanted build is removed by discard. Scope
 * objects keep the object and field paths in step with the walk, and where() turns them into the
 * location of a message.
 */
#include "platform/scene/LevelBuilder.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>

#include "platform/core/Asset.h"
#include "platform/core/Copy.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Limits.h"
#include "platform/core/RuntimeInternal.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

namespace {
constexpr std::string_view kObjectKeys[] = {"id",     "name",       "tag",      "layer",
                                            "active", "static",     "position", "rotation",
                                            "scale",  "components", "children"};
// An instance gets its components and children from the template, so those two keys are refused
// here; "set" is the way to change component fields.
constexpr std::string_view kInstanceKeys[] = {"prefab",   "id",     "name",   "tag",
                                              "layer",    "active", "static", "position",
                                              "rotation", "scale",  "set"};

std::string got(const Value& v) {
    return std::string(", got ") + v.typeName();
}

// Pushes an id onto the object path for the lifetime of the scope.
class ObjectScope {
public:
    ObjectScope(std::vector<std::string>& path, std::string id) : path_(path) {
        path_.push_back(std::move(id));
    }
    // Runs on early returns too, so the path matches the nesting whichever way a build function
    // ends.
    ~ObjectScope() { path_.pop_back(); }

private:
    std::vector<std::string>& path_;
};

// Compares addresses, which relies on a type having a single TypeInfo object.
bool isTransform(const TypeInfo& type) {
    return &type == &Transform::staticType();
}
}  // namespace

// Checks the name one '/'-separated part at a time, refusing empty, "." and ".." parts, so it
// cannot climb out of its folder through "..". "town/shop" passes; "town//shop", "../shop" and
// "town/" fail, the last because an empty part follows the final slash.
bool isSafeContentName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    size_t at = 0;
    while (true) {
        size_t slash = name.find('/', at);
        std::string_view part =
            name.substr(at, slash == std::string_view::npos ? slash : slash - at);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        at = slash + 1;
    }
}

// Looks at direct children only; findPath and setInstanceFields call it once per path segment.
IdNode* IdNode::child(std::string_view childId) const {
    auto it = byId_.find(childId);
    return it == byId_.end() ? nullptr : it->second;
}

// go may be null, which marks an object that could not be built. The nodes live on the heap, so
// the pointers in byId_ and the returned reference stay valid while children grows. A node with a
// repeated id still joins children, though child() keeps finding the first.
IdNode& IdNode::add(std::string childId, GameObject* go) {
    auto node = std::make_unique<IdNode>();
    node->id = std::move(childId);
    node->object = go;
    byId_.emplace(node->id, node.get());  // keeps the first of a repeated id
    children.push_back(std::move(node));
    return *children.back();
}

// Pushes a field-path segment for the lifetime of the scope.
class FileBuilder::FieldScope {
public:
    FieldScope(FileBuilder& b, std::string_view segment) : b_(b) { b_.pushPath(segment); }
    ~FieldScope() { b_.popPath(); }

private:
    FileBuilder& b_;
};

// Maps template originals to their copies; it is filled across the whole copyNode recursion and
// then read once by remapReferences.
struct FileBuilder::Copies {
    CopyMap map;
};

// ids_ starts as a nameless root node whose children are the top-level objects of the file.
FileBuilder::FileBuilder(std::string file, Mode mode, ErrorList& errors)
    : file_(std::move(file)), mode_(mode), errors_(errors), ids_(std::make_unique<IdNode>()) {}

// makeObject appends a parent before its children, so emptying the list from the back destroys in
// the opposite order. A plain vector destructor does not promise that order.
FileBuilder::~FileBuilder() {
    while (!owned_.empty()) owned_.pop_back();  // children before parents
}

// ---------------------------------------------------------------- messages

std::string FileBuilder::where() const {
    // Field segments are joined as they stand, so an inner one brings its own punctuation. Object
    // path shop, door with segments "set[0]" and ".Light.range" gives "FILE: object 'shop/door',
    // set[0].Light.range".
    std::string s = file_;
    if (!objectPath_.empty()) {
        s += ": object '";
        for (size_t i = 0; i < objectPath_.size(); ++i) s += (i ? "/" : "") + objectPath_[i];
        s += "'";
    }
    if (!fieldPath_.empty()) {
        s += objectPath_.empty() ? ": " : ", ";
        for (auto& segment : fieldPath_) s += segment;
    }
    return s;
}

void FileBuilder::errorAt(const std::string& at, std::string_view message) {
    errors_.add(at + ": " + std::string(message));
}

void FileBuilder::error(std::string_view message) {
    errorAt(where(), message);
}

// ---------------------------------------------------------------- objects

GameObject* FileBuilder::makeObject(const std::string& name, GameObject* parent) {
    // In scene mode the object is created directly by GameObject::Create; in template mode this
    // builder owns it through owned_ until takeTemplate or discard. Both modes record it in made_,
    // which serves the object limit, the range of a template copy and the search for roots in
    // discard.
    GameObject* go;
    if (mode_ == Mode::Scene) {
        go = GameObject::Create(name, parent);
    } else {
        auto t = GameObject::CreateTemplate(name);
        go = t.get();
        if (parent) go->transform()->SetParent(parent->transform(), false);
        owned_.push_back(std::move(t));
    }
    made_.push_back(go);
    return go;
}

// In a scene, the other top-level keys are checked before the objects are built, and a fault in
// them does not prevent the build. A template has no sections: its document is the root object
// itself.
void FileBuilder::buildDocument(const Value& doc) {
    if (mode_ == Mode::Template) {
        if (doc.isObject())
            buildObject(doc, *ids_, nullptr, 0);
        else
            error("a template file holds one object {\"name\": ...}" + got(doc));
        return;
    }
    if (!doc.isObject()) {
        error("expected a scene {\"objects\": [...]}" + got(doc));
        return;
    }
    for (auto& [key, v] : doc.members())
        if (key != "objects") checkSection(key, v);
    if (const Value* objects = doc.find("objects"))
        buildList(*objects, "objects", *ids_, nullptr);
    else
        error("a scene file needs \"objects\": [...]");
}

// Only validates the block; nothing is applied here. An unknown key is answered with the list of
// keys registered at that moment.
void FileBuilder::checkSection(const std::string& key, const Value& block) {
    const SceneSection* section = findSceneSection(key);
    if (!section) {
        std::string known = "\"objects\"";
        for (const SceneSection& s : sceneSections()) known += ", \"" + s.key + "\"";
        error("unknown key '" + key + "' (a scene file holds " + known + ")");
        return;
    }
    FieldScope f(*this, key);
    if (std::string why; !section->check(block, why)) error(why);
}

// Builds the entries in order under parent and registers their ids under parentNode; the two must
// describe the same object, or both the top level.
void FileBuilder::buildList(const Value& list, std::string_view key, IdNode& parentNode,
                            GameObject* parent) {
    if (!list.isArray()) {
        FieldScope f(*this, key);
        error("expected a list of objects" + got(list));
        return;
    }
    if (made_.size() + list.size() > kMaxObjects) {  // said before building any of them
        FieldScope f(*this, key);
        error("a file holds at most " + std::to_string(kMaxObjects) + " objects, got a list of " +
              std::to_string(list.size()));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        // The check before the loop counts only the entries of this list, while their children and
        // template copies add more to made_. With a limit of 100 and three instances of 60
        // objects, 0 + 3 passes at first, but the third is refused here because 120 exist by then.
        if (made_.size() >= kMaxObjects) {
            FieldScope f(*this, std::string(key) + "[" + std::to_string(i) + "]");
            error("a file holds at most " + std::to_string(kMaxObjects) + " objects");
            return;
        }
        // No field scope is opened for a proper object: its messages are located by id, and the
        // list index is needed only when an entry is not an object.
        if (list[i].isObject()) {
            buildObject(list[i], parentNode, parent, i);
            continue;
        }
        FieldScope f(*this, std::string(key) + "[" + std::to_string(i) + "]");
        error("expected an object" + got(list[i]));
    }
}

// Takes "id", then "name", then the fallback, then the position: a third entry with none of them
// becomes "[2]". A value that is not a string is passed over here and reported by checkId. An
// empty string is returned as it is, for checkId to refuse.
std::string FileBuilder::chooseId(const Value& v, const std::string& fallback, size_t index) {
    for (const char* key : {"id", "name"})
        if (const Value* s = v.find(key); s && s->isString()) return s->asString();
    return fallback.empty() ? "[" + std::to_string(index) + "]" : fallback;
}

// Must run before the object's node is added to parentNode, or the object would be reported as its
// own duplicate. Faults do not stop the build, so problems deeper in the object are still found.
void FileBuilder::checkId(const Value& v, const std::string& id, const IdNode& parentNode,
                          bool needsName) {
    for (const char* key : {"id", "name"})
        if (const Value* s = v.find(key); s && !s->isString()) {
            FieldScope f(*this, key);
            error("expected a string" + got(*s));
        }
    const Value* idValue = v.find("id");
    // Returns early because the id is then a generated one such as "[2]", and testing it further
    // would only add confusing messages.
    if (needsName && !idValue && !v.find("name")) {
        error("an object needs a \"name\" or an \"id\"");
        return;
    }
    // Ids are the segments of reference paths, so an empty one or one with a '/' could not be
    // addressed, and a repeated one would hide the later sibling.
    if (id.empty())
        error("an id cannot be empty");
    else if (id.find('/') != std::string::npos)
        error(idValue ? "an id cannot contain '/'"
                      : "the name holds a '/', so it cannot be the id: give the object an \"id\"");
    else if (parentNode.child(id))
        error("id '" + id + "' is already used by a sibling");
}

void FileBuilder::checkKeys(const Value& v, std::span<const std::string_view> allowed) {
    for (auto& [key, value] : v.members())
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            error("unknown key '" + key + "'");
}

// A "prefab" key turns the entry into a template instance, with its own set of allowed keys.
// Otherwise the node is registered before the children are built, because they attach to it.
void FileBuilder::buildObject(const Value& v, IdNode& parentNode, GameObject* parent,
                              size_t index) {
    if (v.find("prefab")) {
        buildInstance(v, parentNode, parent, index);
        return;
    }
    std::string id = chooseId(v, "", index);
    // Opened before the checks so that their messages already name this object.
    ObjectScope scope(objectPath_, id);
    checkId(v, id, parentNode, true);
    checkKeys(v, kObjectKeys);
    const Value* name = v.find("name");
    // An object with only an id uses it as its name too.
    GameObject* go = makeObject(name && name->isString() ? name->asString() : id, parent);
    IdNode& node = parentNode.add(id, go);
    applyProperties(go, v);
    if (const Value* c = v.find("components")) addComponents(go, *c);
    if (const Value* c = v.find("children")) buildList(*c, "children", node, go);
}

// Id and keys are checked even if the template cannot be had, so one pass reports both kinds of
// fault.
void FileBuilder::buildInstance(const Value& v, IdNode& parentNode, GameObject* parent,
                                size_t index) {
    const Value& prefab = *v.find("prefab");
    std::string why;
    const Template* t = nullptr;
    if (prefab.isString())
        t = Templates::acquire(prefab.asString(), errors_, why);
    else
        why = "expected a template name" + got(prefab);
    // An instance without its own id or name takes the id of the template's root; if the template
    // failed to load, the requested name stands in, so messages and references still have
    // something to go by.
    std::string fallback = t ? t->rootNode().id : prefab.isString() ? prefab.asString() : "";
    std::string id = chooseId(v, fallback, index);
    ObjectScope scope(objectPath_, id);
    checkId(v, id, parentNode, false);
    checkKeys(v, kInstanceKeys);
    if (!t) {
        FieldScope f(*this, "prefab");
        error(why);
        parentNode.add(id, nullptr);  // references into it stay quiet
        return;
    }
    GameObject* go = copyTemplate(*t, parentNode, parent, id);
    if (const Value* name = v.find("name"); name && name->isString()) go->setName(name->asString());
    // Runs after the copy, so keys in the file override the template's values and missing keys
    // leave them as copied.
    applyProperties(go, v);
    // The copy's root is the last node added to parentNode, as its descendants went below it.
    // Looking it up by id would find the earlier sibling when the id is a duplicate.
    if (const Value* set = v.find("set")) setInstanceFields(*parentNode.children.back(), *set);
}

// "set": [{"object"?: PATH, "type": TYPE, FIELD: VALUE, ...}]: fields of the copy's components,
// on the object at a path of ids inside the copy (its root when left out). References in the
// values name objects of the file, as everywhere else.
void FileBuilder::setInstanceFields(const IdNode& instance, const Value& list) {
    if (!list.isArray()) {
        FieldScope f(*this, "set");
        error("expected a list of {\"type\": NAME, FIELD: VALUE, ...}" + got(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        FieldScope f(*this, "set[" + std::to_string(i) + "]");
        const Value& entry = list[i];
        const IdNode* node = &instance;
        // An entry that is not an object leaves path null and falls through to componentType,
        // which reports it.
        if (const Value* path = entry.isObject() ? entry.find("object") : nullptr) {
            if (!path->isString()) {
                error("expected a path of ids after \"object\"" + got(*path));
                continue;
            }
            // Walks one id at a time. For "arm/hand" it takes "arm" and moves to 4, then takes
            // "hand" and moves to 9, past the length of 8. The <= matters for "" and "arm/": both
            // still look up an empty id, which fails and is reported.
            for (size_t at = 0; node && at <= path->asString().size();) {
                const std::string& p = path->asString();
                size_t slash = std::min(p.find('/', at), p.size());
                node = node->child(std::string_view(p).substr(at, slash - at));
                at = slash + 1;
            }
            if (!node) {
                error("no object '" + path->asString() + "' in the template");
                continue;
            }
        }
        const TypeInfo* type = componentType(entry);
        // No message here for a missing type, because componentType has already given one.
        if (!type || !node->object) continue;
        Component* c = node->object->GetComponent(*type);
        if (!c) {
            error("the template's object has no " + type->name);
            continue;
        }
        for (auto& [key, value] : entry.members()) {
            if (key == "type" || key == "object") continue;
            FieldScope field(*this, "." + type->name + "." + key);
            if (key == "enabled")
                setEnabled(c, value);
            else
                readField(c, key, value);
        }
    }
}

// ---------------------------------------------------------------- properties

void FileBuilder::applyProperties(GameObject* go, const Value& v) {
    // Returns true only if the key is present and reading it added no error, so a faulty value is
    // not applied and the object keeps what it had. The codec follows the type of out, and the
    // shared variables are used only right after a successful read.
    auto read = [&](const char* key, auto& out) {
        const Value* value = v.find(key);
        if (!value) return false;
        FieldScope f(*this, key);
        size_t before = errors_.list().size();
        FieldCodec<std::remove_reference_t<decltype(out)>>::read(out, *value, *this);
        return errors_.list().size() == before;
    };
    std::string tag;
    bool on = true;
    Vector3 vec;
    Quaternion rot;
    if (read("tag", tag)) go->setTag(tag);
    if (read("active", on)) go->SetActive(on);
    if (read("static", on)) go->setStatic(on);
    if (read("position", vec)) go->transform()->setLocalPosition(vec);
    if (read("rotation", rot)) go->transform()->setLocalRotation(rot);
    if (read("scale", vec)) go->transform()->setLocalScale(vec);
    if (const Value* layer = v.find("layer")) {
        FieldScope f(*this, "layer");
        applyLayer(go, *layer);
    }
}

// Takes a name or a number. Names go through NameToLayer, so the layer names must be in place
// before a file is built.
void FileBuilder::applyLayer(GameObject* go, const Value& v) {
    if (v.isString()) {
        int layer = LayerMask::NameToLayer(v.asString());
        if (layer < 0)
            error("unknown layer '" + v.asString() + "'");
        else
            go->setLayer(layer);
        return;
    }
    if (!v.isNumber()) {
        error("expected a layer name or number" + got(v));
        return;
    }
    int layer = 0;
    // readNumber reports its own fault through this builder, so there is nothing to add.
    if (!detail::readNumber(layer, v, *this)) return;
    if (layer < 0 || layer >= Layers::kCount)
        error("layer " + std::to_string(layer) + " is not in 0..31");
    else
        go->setLayer(layer);
}

// ---------------------------------------------------------------- components

void FileBuilder::addComponents(GameObject* go, const Value& list) {
    if (!list.isArray()) {
        FieldScope f(*this, "components");
        error("expected a list of components" + got(list));
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const TypeInfo* type;
        {
            // This scope closes before the fields are read, so a missing type is located as
            // "components[2]" but a bad field as "Light.range".
            FieldScope f(*this, "components[" + std::to_string(i) + "]");
            type = componentType(list[i]);
        }
        if (!type) continue;
        // Added before its fields are read, since they are written straight into it; a faulty
        // field leaves the component on the object.
        Component* c = go->AddComponent(*type);
        for (auto& [key, value] : list[i].members()) {
            if (key == "type") continue;
            FieldScope field(*this, type->name + "." + key);  // fields name their component
            if (key == "enabled")
                setEnabled(c, value);
            else
                readField(c, key, value);
        }
    }
}

// Gives the type, or null after exactly one error, so callers simply skip the entry. The order of
// tests counts: the later ones use a type that the earlier ones have found.
const TypeInfo* FileBuilder::componentType(const Value& c) {
    const Value* t = c.find("type");
    if (!c.isObject()) {
        error("expected a component {\"type\": NAME, ...}" + got(c));
    } else if (!t || !t->isString()) {
        error("a component needs \"type\": NAME");
    } else if (const TypeInfo* type = Registry::find(t->asString()); !type) {
        error("unknown component type '" + t->asString() + "'" + Registry::typeHint(t->asString()));
    } else if (isTransform(*type)) {
        error("every object has its Transform: set position, rotation and scale on the object");
    } else if (!type->create) {
        error(type->name + " cannot be added to an object");
    } else {
        return type;
    }
    return nullptr;
}

// Starts from the current state and works only on a Behaviour; other components have no switch.
void FileBuilder::setEnabled(Component* c, const Value& v) {
    auto* b = dynamic_cast<Behaviour*>(c);
    if (!b) {
        error(c->type().name + " cannot be switched off");
        return;
    }
    bool on = b->enabled();
    FieldCodec<bool>::read(on, v, *this);
    b->setEnabled(on);  // before activation, so no hooks run
}

// The codec writes through the field's address inside the component, and any conversion fault is
// reported from there under the current path.
void FileBuilder::readField(Component* c, const std::string& key, const Value& v) {
    const FieldInfo* field = c->type().findField(key);
    if (!field)
        error("unknown field '" + key + "'" + c->type().fieldHint(key));
    else if (field->isStatic())
        error("'" + key + "' is class-wide, one value shared by every " + c->type().name +
              ": it is set from code, not from level data");
    else
        field->ops->read(field->address(c), v, *this);
    // Checked after the write, because checkLimit reads the stored value back. An unknown field
    // has no FieldInfo and is skipped.
    if (const Limit* limit = field ? limits::find(c->type(), key) : nullptr)
        checkLimit(*limit, *field, c);
}

// A number that costs time or memory stays inside its declared bound.
void FileBuilder::checkLimit(const Limit& limit, const FieldInfo& field, const Component* c) {
    // Reading back through the field's own writer gives a number whatever numeric type the field
    // has. A field that does not write a number has nothing to compare and passes. The
    // out-of-range value stays in the field; the error is what marks the file as faulty.
    LevelWriter writer;
    Value v = field.ops->write(field.address(c), writer);
    if (!v.isNumber() || limit.allows(v.asNumber())) return;
    // A stream prints 0.5 as 0.5, where to_string would give 0.500000.
    std::ostringstream s;
    s << v.asNumber() << " is out of bounds: " << limit.text();
    error(s.str());
}

// ---------------------------------------------------------------- template instances

GameObject* FileBuilder::copyTemplate(const Template& t, IdNode& parentNode, GameObject* parent,
                                      const std::string& id) {
    // Works in two passes: the whole tree is copied, then references are remapped, because a
    // component may point at an object that is copied after it.
    Copies copies;
    // Marks where this copy begins in made_. With 5 objects made before and a template of 3, only
    // entries 5 to 7 are remapped.
    size_t first = made_.size();
    GameObject* root = copyNode(t.rootNode(), id, parentNode, parent, copies, t.name);
    remapReferences(std::vector<GameObject*>(made_.begin() + long(first), made_.end()), copies.map);
    return root;
}

// The root gets the id chosen for the instance while descendants keep their template ids, so paths
// such as "instance/arm" work in the file. The object's name comes from the original;
// buildInstance may change the root's afterwards.
GameObject* FileBuilder::copyNode(const IdNode& src, const std::string& id, IdNode& dstParent,
                                  GameObject* parent, Copies& copies,
                                  const std::string& templateName) {
    const GameObject* from = src.object;
    GameObject* go = makeObject(from->name(), parent);
    std::vector<std::string> uncopyable;
    // Also adds to the shared map, which has to cover the whole tree before remapping starts.
    copyObjectState(*from, *go, copies.map, &uncopyable);
    for (auto& type : uncopyable)
        error(type + " of template '" + templateName + "' cannot be copied");
    IdNode& node = dstParent.add(id, go);
    for (auto& child : src.children) copyNode(*child, child->id, node, go, copies, templateName);
    return go;
}

// ---------------------------------------------------------------- references and assets

void FileBuilder::deferRef(const Value& v, const RefRequest& request) {
    // The form of the reference is checked now, while the paths still describe this place; whether
    // the target exists is left to resolve().
    if (!v.isObject()) {
        error("expected a reference {\"ref\": PATH}" + got(v));
        return;
    }
    if (v.find("prefab")) {
        error("a template fits only a reference to an object");
        return;
    }
    const Value* ref = v.find("ref");
    if (!ref || !ref->isString()) {
        error("a reference needs \"ref\": PATH");
        return;
    }
    // Reports all unknown keys before giving up, and such a reference is then not queued.
    bool ok = true;
    for (auto& [key, value] : v.members())
        if (key != "ref" && key != "component") {
            error("unknown key '" + key + "' in a reference");
            ok = false;
        }
    // Stays null when no "component" is given; request.pick then receives null and chooses by what
    // the field wants.
    const TypeInfo* named = nullptr;
    if (const Value* c = v.find("component")) {
        if (!c->isString()) {
            error("expected a component type name after \"component\"" + got(*c));
            return;
        }
        named = Registry::find(c->asString());
        if (!named) {
            error("unknown component type '" + c->asString() + "'" +
                  Registry::typeHint(c->asString()));
            return;
        }
    }
    // The location is stored as text because both path stacks will have unwound by the time the
    // reference is resolved.
    if (ok) refs_.push_back({request, ref->asString(), named, where()});
}

// Null means that no such id exists. A node with a null object means the path met a failed
// template: with "lamp/bulb" and a broken lamp, the walk returns lamp's node and resolve() adds no
// second error.
IdNode* FileBuilder::findPath(std::string_view path) const {
    IdNode* node = ids_.get();
    size_t at = 0;
    while (true) {
        size_t slash = path.find('/', at);
        node = node->child(path.substr(at, slash == std::string_view::npos ? slash : slash - at));
        if (!node || !node->object) return node;  // a broken object ends the walk quietly
        if (slash == std::string_view::npos) return node;
        at = slash + 1;
    }
}

// Must run after the whole document is built, and while its objects are alive, since fields are
// written through stored pointers. Clearing the queue keeps a second call from assigning or
// reporting again.
void FileBuilder::resolveReferences() {
    for (const PendingRef& ref : refs_) resolve(ref);
    refs_.clear();
}

void FileBuilder::resolve(const PendingRef& ref) {
    const IdNode* node = findPath(ref.path);
    if (!node) {
        errorAt(ref.where, "no object '" + ref.path + "' in this " +
                               (mode_ == Mode::Scene ? "scene" : "template"));
        return;
    }
    if (!node->object) return;  // its own fault is reported already
    const RefRequest& req = ref.request;
    Object* target = req.pick(node->object, ref.component);
    if (!target) {
        std::string at = "'" + ref.path + "'";
        // Separates two failures of a named component: the object lacks it, or has it but it is
        // not of the kind the field wants.
        if (ref.component && !node->object->GetComponent(*ref.component))
            errorAt(ref.where, at + " has no " + ref.component->name + " component");
        else if (ref.component)
            errorAt(ref.where, "expected " + std::string(req.wants) + ", but the " +
                                   ref.component->name + " of " + at + " is not one");
        else
            errorAt(ref.where, "expected " + std::string(req.wants) + ", " + at + " has none");
        return;
    }
    // Assigned before the optional check, which is given the field as well as the target. If the
    // check objects, the reference stays in place and the error is recorded.
    req.assign(req.field, target);
    if (!req.check) return;
    std::string why = req.check(req.field, target);
    if (!why.empty()) errorAt(ref.where, "'" + ref.path + "' " + why);
}

// Hands out the template's own root, with no copy made here. On failure the field being read gets
// null and the error carries its path.
GameObject* FileBuilder::loadPrefab(std::string_view name) {
    std::string why;
    const Template* t = Templates::acquire(name, errors_, why);
    if (!t) error(why);
    return t ? t->root() : nullptr;
}

Object* FileBuilder::loadAsset(const AssetKind& kind, std::string_view name) {
    std::string why;
    Asset* a = Assets::load(kind, name, why);
    if (!a) error(why);
    return a;
}

// ---------------------------------------------------------------- results

void FileBuilder::discard() {
    // Queued references point at fields inside the objects about to go, so they are dropped first.
    refs_.clear();
    if (mode_ == Mode::Scene) {
        // Roots are collected before anything is destroyed, because made_ also lists descendants,
        // and their pointers must not be followed once their root is gone.
        std::vector<GameObject*> roots;
        for (GameObject* go : made_)
            if (!go->transform()->parent()) roots.push_back(go);
        Runtime& rt = Runtime::current();
        for (GameObject* go : roots)
            RuntimeInternal::destroyImmediate(rt, go);  // nothing awoke, so no hooks
        rt.flushDestroyed();
    }
    while (!owned_.empty()) owned_.pop_back();
    made_.clear();
    // A fresh root node replaces the old tree, whose object pointers are now dead; findPath and
    // buildDocument use ids_ without testing it for null.
    ids_ = std::make_unique<IdNode>();
}

// Moves the objects and their id tree out together, as the nodes point at those objects. Call it
// after resolveReferences, so that the template leaves with its references filled in.
std::unique_ptr<Template> FileBuilder::takeTemplate(std::string name) {
    auto t = std::make_unique<Template>();
    t->name = std::move(name);
    t->objects = std::move(owned_);
    t->ids = std::move(ids_);
    ids_ = std::make_unique<IdNode>();
    // These pointers now belong to the template; keeping them would count its objects against the
    // limit of a later build.
    made_.clear();
    return t;
}

}  // namespace engine
