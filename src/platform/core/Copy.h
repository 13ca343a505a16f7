#pragma once
// The steps of copying object trees, shared by Instantiate and the level-data loader's
// template instances.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

// Originals to their copies; anything not copied maps to itself.
class CopyMap final : public RefRemap {
public:
    void add(const Object* original, Object* copy) { to_[original] = copy; }
    Object* map(Object* original) const override {
        auto it = to_.find(original);
        return it == to_.end() ? original : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> to_;
};

// Gives `to` the tag, layer, flags, local pose and a copy of every component of `from`,
// recording each pair. Components whose type cannot be copied are named in `uncopyable`.
void copyObjectState(const GameObject& from, GameObject& to, CopyMap& copies,
                     std::vector<std::string>* uncopyable = nullptr);
// Points every reference of the objects' components that targets an original at its copy.
void remapReferences(const std::vector<GameObject*>& objects, const RefRemap& copies);

}  // namespace engine
