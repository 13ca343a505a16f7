#pragma once
// Makes a fresh copy of a template on every call, under its own object, and removes the copy of
// the call before. What the template does when it starts therefore runs again on every call:
// menus use it for switches whose writer acts once, when it starts (the horror-effect switches).
#include "platform/core/Engine.h"

class TemplateSpawner : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Template;  // usually {"prefab": NAME}

    // An unset template is a warning and changes nothing.
    void Spawn();

    ENGINE_REFLECT(TemplateSpawner, FIELDS(Template), OPS(Spawn))

private:
    engine::Ref<engine::GameObject> copy_;  // the copy of the last call
};
