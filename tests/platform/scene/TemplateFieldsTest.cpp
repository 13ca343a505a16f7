// Template instances in level data set fields of the copy's components ("set").
#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// Loads a scene that places one template and checks which fields of the copy its "set" list
// changes. The constructor writes the template, a TKinds root with a TLight child, into the test
// content; loadWith then splices a given set text into a scene and returns the loader's errors.
// One test reads the fields back from the live objects, the other expects exactly one located
// error per bad entry and no scene at all.
class TemplateFields : public SceneTest {
protected:
    TemplateFields() {
        content.write("prefabs/Lamp.json", R"({"id": "lamp",
            "components": [{"type": "TKinds", "count": 1}],
            "children": [{"id": "bulb", "components": [{"type": "TLight", "intensity": 3}]}]})");
    }
    Strings loadWith(const std::string& set) {
        // The set text goes in raw, so it must be one JSON value, though not necessarily a list: a
        // bare object is one of the faults tested.
        return load("room", R"({"objects": [{"id": "door"},
            {"prefab": "Lamp", "id": "red", "name": "red", "set": )" +
                                set + "}]}");
    }
};

TEST_F(TemplateFields, AnInstanceSetsFieldsOnItsRootAndInsideAndReachesTheScene) {
    // An entry without an object name addresses the copy's root, one with a name addresses a child
    // such as bulb; the refs are looked up in the scene, so the lamp needs red/bulb.
    ASSERT_EQ(loadWith(R"([{"type": "TKinds", "count": 5, "target": {"ref": "door"},
                            "lamp": {"ref": "red/bulb", "component": "TLight"}},
                           {"object": "bulb", "type": "TLight", "intensity": 7, "enabled": false}])"),
              Strings{});
    GameObject* red = GameObject::Find("red");
    auto* k = red->GetComponent<TKinds>();
    auto* bulb = red->transform()->Find("bulb")->GetComponent<TLight>();
    EXPECT_EQ(k->count, 5);
    EXPECT_EQ(k->target.get(), GameObject::Find("door"));
    EXPECT_EQ(k->lamp.get(), bulb);
    EXPECT_EQ(bulb->intensity, 7);
    EXPECT_FALSE(bulb->enabled());

    // The template itself is untouched: another copy has its own values.
    Strings errors;
    GameObject* plain = Instantiate(Prefabs::load("Lamp", errors));
    EXPECT_EQ(plain->GetComponent<TKinds>()->count, 1);
    EXPECT_EQ(plain->transform()->Find("bulb")->GetComponent<TLight>()->intensity, 3);
}

TEST_F(TemplateFields, FaultsNameTheInstanceTheEntryAndTheField) {
    struct Case {
        const char* set;
        const char* error;  // after "FILE: object 'red', "
    };
    const Case cases[] = {
        {R"({"type": "TKinds"})",
         R"(set: expected a list of {"type": NAME, FIELD: VALUE, ...}, got an object)"},
        {R"([{"object": "wick", "type": "TLight"}])", "set[0]: no object 'wick' in the template"},
        {R"([{"type": "TOther"}])", "set[0]: the template's object has no TOther"},
        {R"([{"type": "Nope"}])", "set[0]: unknown component type 'Nope'"},
        {R"([{"type": "TKinds", "nope": 1}])", "set[0].TKinds.nope: unknown field 'nope'"},
        {R"([{"type": "TKinds", "target": {"ref": "hall"}}])",
         "set[0].TKinds.target: no object 'hall' in this scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        Strings errors = loadWith(c.set);
        // Stops the test on any other count, since errors[0] below would be out of range on an
        // empty list.
        ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
        EXPECT_EQ(errors[0], scenePath("room") + ": object 'red', " + c.error);
        EXPECT_TRUE(rt.roots().empty()) << "the scene does not half-load";
    }
}

}  // namespace
