// Level data: strict loading with every fault named, every field kind, templates.
#include "SceneTestSupport.h"

using namespace engine;
using namespace scenetest;

namespace {

// A scene whose object "a" has a TOther and then `component`.
std::string withComponent(const std::string& component) {
    // The leading TOther puts the tested component at index 1, which is why messages say
    // components[1]. It also gives the object the Ping operation, while no TLight is present. The
    // argument may hold several components separated by commas.
    return R"({"objects": [{"id": "a", "components": [{"type": "TOther"}, )" + component + "]}]}";
}

// The outer object counts as one level too, so the list nesting reaches depth + 1 levels. The text
// before the first bracket is 12 characters long, so bracket n stands in column 12 + n.
std::string nested(int depth) {
    std::string s = R"({"objects": )";
    for (int i = 0; i < depth; ++i) s += "[";
    for (int i = 0; i < depth; ++i) s += "]";
    return s + "}";
}

using SceneLoading = SceneTest;

TEST_F(SceneLoading, EachFaultIsNamedByFileObjectAndField) {
    // One clip exists, so the case asking for creek fails on a near miss and not on an empty
    // folder.
    content.write("clips/creak.clip", "");
    struct Case {
        std::string text;
        std::string error;  // after "FILE: "
    };
    // Each text holds one fault to be named first. A suggestion appears only when a known name is
    // close: sped leads to speed and ping to Ping, but nope gets none. Listener cases check the
    // operation's existence, then how many arguments it takes and of what kind. In the last case
    // the 128th bracket, in column 12 + 128 = 140, is level 129 because the outer object is level
    // 1.
    const Case cases[] = {
        {withComponent(R"({"type": "Nope"})"),
         "object 'a', components[1]: unknown component type 'Nope'"},
        {withComponent(R"({"type": "TKinds", "nope": 1})"),
         "object 'a', TKinds.nope: unknown field 'nope'"},
        {withComponent(R"({"type": "TKinds", "sped": 1})"),
         "object 'a', TKinds.sped: unknown field 'sped' (did you mean 'speed'?)"},
        {withComponent(R"({"type": "TKind"})"),
         "object 'a', components[1]: unknown component type 'TKind' (did you mean 'TKinds'?)"},
        {withComponent(R"({"type": "TKinds", "flag": 1})"),
         "object 'a', TKinds.flag: expected true or false, got an integer"},
        {withComponent(R"({"type": "TKinds", "count": 1.5})"),
         "object 'a', TKinds.count: expected an integer, got 1.500000"},
        {withComponent(R"({"type": "TKinds", "speed": "fast"})"),
         "object 'a', TKinds.speed: expected a number, got a string"},
        {withComponent(R"({"type": "TKinds", "label": 3})"),
         "object 'a', TKinds.label: expected a string, got an integer"},
        {withComponent(R"({"type": "TKinds", "offset": [1, 2]})"),
         "object 'a', TKinds.offset: expected a list of 3 numbers, got 2 items"},
        {withComponent(R"({"type": "TKinds", "tint": "#12"})"),
         "object 'a', TKinds.tint: '#12' is not a colour (expected #RRGGBB or #RRGGBBAA)"},
        {withComponent(R"({"type": "TKinds", "mood": "Angry"})"),
         "object 'a', TKinds.mood: unknown value 'Angry' (expected one of: Calm, Scared, Panic)"},
        {withComponent(R"({"type": "TKinds", "mask": ["Default", "Nope"]})"),
         "object 'a', TKinds.mask: unknown layer 'Nope'"},
        {withComponent(R"({"type": "TKinds", "stops": {"ref": "a"}})"),
         "object 'a', TKinds.stops: expected a list, got an object"},
        {withComponent(R"({"type": "TKinds", "battery": {"volts": 3}})"),
         "object 'a', TKinds.battery.volts: unknown field 'volts' of Battery"},
        {withComponent(R"({"type": "TKinds", "battery": {"cels": 3}})"),
         "object 'a', TKinds.battery.cels: unknown field 'cels' of Battery (did you mean "
         "'cells'?)"},
        {withComponent(R"({"type": "TKinds", "fade": [[0, 1], [1, 0, 2]]})"),
         "object 'a', TKinds.fade: key 1: expected [time, value] or [time, value, in, out]"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}}]})"),
         "object 'a', TKinds.onOpen[0]: a listener is {\"target\": {\"ref\": PATH}, \"op\": NAME, "
         "\"arg\": VALUE} (or \"args\": [VALUE, ...])"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}, "op": "Pong"}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has no operation 'Pong' (did you mean "
         "'Ping'?)"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}, "op": "ping"}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has no operation 'ping' (did you mean 'Ping'?)"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}, "op": "Ping",
                            "arg": 1}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has 'Ping' taking no arguments, but the "
         "listener gives 1"},
        {withComponent(R"({"type": "TTarget"}, {"type": "TKinds", "onOpen": [
                            {"target": {"ref": "a"}, "op": "Damage", "arg": 1}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has 'Damage' taking 2 arguments, but the "
         "listener gives 1"},
        {withComponent(R"({"type": "TTarget"}, {"type": "TKinds", "onOpen": [
                            {"target": {"ref": "a"}, "op": "Damage", "args": ["lots", {"ref": "a"}]}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has 'Damage' taking a number as argument 1, "
         "but the listener gives a string"},
        {withComponent(R"({"type": "TTarget"}, {"type": "TKinds", "onOpen": [
                            {"target": {"ref": "a"}, "op": "Highlight", "arg": {"ref": "a/gone"}}]})"),
         "object 'a', TKinds.onOpen[0].arg: no object 'a/gone' in this scene"},
        {withComponent(R"({"type": "TTarget"}, {"type": "TKinds", "onOpen": [
                            {"target": {"ref": "a"}, "op": "Highlight", "arg": {"ref": "a"}}]})"),
         "object 'a', TKinds.onOpen[0].target: 'a' has 'Highlight' taking a TLight component as "
         "argument 1, and 'a' has none"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}, "op": "Ping",
                            "arg": 1, "args": [1]}]})"),
         "object 'a', TKinds.onOpen[0]: a listener gives \"arg\" or \"args\", not both"},
        {withComponent(R"({"type": "TKinds", "onOpen": [{"target": {"ref": "a"}, "op": "Ping",
                            "arg": [1, 2]}]})"),
         "object 'a', TKinds.onOpen[0].arg: an argument is a boolean, a number, a string, null or "
         "{\"ref\": PATH}"},
        {withComponent(R"({"type": "TKinds", "stops": [{"ref": "a"}, {"ref": "a/gone"}]})"),
         "object 'a', TKinds.stops[1]: no object 'a/gone' in this scene"},
        {withComponent(R"({"type": "TKinds", "target": "a"})"),
         "object 'a', TKinds.target: expected a reference {\"ref\": PATH}, got a string"},
        {withComponent(R"({"type": "TKinds", "lamp": {"ref": "a"}})"),
         "object 'a', TKinds.lamp: expected a TLight component, 'a' has none"},
        {withComponent(R"({"type": "TKinds", "lamp": {"ref": "a", "component": "TOther"}})"),
         "object 'a', TKinds.lamp: expected a TLight component, but the TOther of 'a' is not one"},
        {withComponent(R"({"type": "TKinds", "lamp": {"ref": "a", "component": "TLight"}})"),
         "object 'a', TKinds.lamp: 'a' has no TLight component"},
        {withComponent(R"({"type": "TKinds", "target": {"ref": "a", "component": "NoSuchPart"}})"),
         "object 'a', TKinds.target: unknown component type 'NoSuchPart'"},
        {withComponent(R"({"type": "TKinds", "spawn": {"prefab": "Crate"}})"),
         "object 'a', TKinds.spawn: no template named 'Crate' in " + content.dir() + "/prefabs"},
        {withComponent(R"({"type": "TKinds", "sound": "creek"})"),
         "object 'a', TKinds.sound: no test clip named 'creek' in " + content.dir() + "/clips"},
        {withComponent(R"({"type": "TKinds", "shared": 2})"),
         "object 'a', TKinds.shared: 'shared' is class-wide, one value shared by every TKinds: it "
         "is set from code, not from level data"},
        {withComponent(R"({"type": "TKinds", "enabled": "no"})"),
         "object 'a', TKinds.enabled: expected true or false, got a string"},
        {withComponent(R"({"type": "Transform"})"),
         "object 'a', components[1]: every object has its Transform: set position, rotation and "
         "scale on the object"},
        {withComponent(R"({"speed": 2})"),
         "object 'a', components[1]: a component needs \"type\": NAME"},
        {R"({"objects": [{"id": "a", "layer": "Nope"}]})",
         "object 'a', layer: unknown layer 'Nope'"},
        {R"({"objects": [{"id": "a", "layer": 32}]})",
         "object 'a', layer: layer 32 is not in 0..31"},
        {R"({"objects": [{"id": "a", "rotation": [0, "90", 0]}]})",
         "object 'a', rotation: expected a list of 3 angles, item 1 is a string"},
        {R"({"objects": [{"id": "a", "colour": "red"}]})", "object 'a': unknown key 'colour'"},
        {R"({"objects": [{"id": "a"}, {"name": "a"}]})",
         "object 'a': id 'a' is already used by a sibling"},
        {R"({"objects": [{"name": "x/y"}]})",
         "object 'x/y': the name holds a '/', so it cannot be the id: give the object an \"id\""},
        {R"({"objects": [{"tag": "Player"}]})",
         "object '[0]': an object needs a \"name\" or an \"id\""},
        {R"({"objects": [{"id": "a", "children": [7]}]})",
         "object 'a', children[0]: expected an object, got an integer"},
        {R"({"objects": [{"id": "a", "components": {"type": "TOther"}}]})",
         "object 'a', components: expected a list of components, got an object"},
        {R"({"objects": [{"id": "a", "components": [[]]}]})",
         "object 'a', components[0]: expected a component {\"type\": NAME, ...}, got an array"},
        {R"({"objects": 5})", "objects: expected a list of objects, got an integer"},
        {R"([])", "expected a scene {\"objects\": [...]}, got an array"},
        {R"({"object": []})",
         "unknown key 'object' (a scene file holds \"objects\", \"renderSettings\")"},
        {"{\"objects\": [\n  {\"id\": \"a\",}\n]}",
         "line 2, column 14: syntax error while parsing object key - unexpected '}'; "
         "expected string literal"},
        {nested(200), "line 1, column 140: nesting deeper than 128 levels"},
    };
    for (const Case& c : cases) {
        Strings errors = load("bad", c.text);
        // Reading the first error below needs a list that is not empty.
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the first message is compared, so a case may cause further ones.
        EXPECT_EQ(errors.front(), scenePath("bad") + ": " + c.error) << c.text;
        // The objects here are partly valid, yet a scene with any fault must leave none of them in
        // the runtime.
        EXPECT_TRUE(rt.objects().empty()) << c.text;
    }
}

TEST_F(SceneLoading, LevelEventsPassObjectsComponentsAndSeveralArguments) {
    // The same operation is reached through different argument forms: a reference to an object, to
    // one component of it, and null. Damage takes two arguments, so it uses args with a list
    // instead of arg.
    ASSERT_EQ(load("room", R"({"objects": [{"id": "room", "children": [
        {"id": "hurt", "components": [{"type": "TTarget"}]},
        {"id": "lamp", "components": [{"type": "TLight"}]},
        {"id": "trap", "components": [{"type": "TKinds", "onOpen": [
          {"target": {"ref": "room/hurt"}, "op": "Highlight", "arg": {"ref": "room/lamp"}},
          {"target": {"ref": "room/hurt"}, "op": "Highlight",
           "arg": {"ref": "room/lamp", "component": "TLight"}},
          {"target": {"ref": "room/hurt"}, "op": "Highlight", "arg": null},
          {"target": {"ref": "room/hurt"}, "op": "Damage", "args": [2.5, {"ref": "room/trap"}]},
          {"target": {"ref": "room/hurt", "component": "TTarget"}, "op": "Damage",
           "args": [1, {"ref": "room/lamp", "component": "TLight"}]}]}]}]}]})"),
              Strings{});
    // Finds both trap and hurt below the room it is given, so the same check works for the
    // original and for a copy.
    auto fire = [](GameObject* room) {
        room->transform()->Find("trap")->GetComponent<TKinds>()->onOpen.Invoke();
        // Returns the recorded calls and leaves an empty list behind, so a later call reports only
        // its own.
        return std::exchange(room->transform()->Find("hurt")->GetComponent<TTarget>()->calls, {});
    };
    GameObject* room = GameObject::Find("room");
    // Calls come in the order of the listeners. Highlight takes a TLight, so the reference to the
    // lamp object is turned into its TLight; Damage takes an object, so the TLight reference is
    // turned into the lamp. The target records the amount times ten: 2.5 shows as 25 and 1 as 10.
    EXPECT_EQ(fire(room), (Strings{"Highlight room/lamp", "Highlight room/lamp", "Highlight none",
                                   "Damage 25 room/trap", "Damage 10 room/lamp"}))
        << "an object gives the component the operation takes, a component its object";
    // A copy's listeners call the copy with the copy's objects.
    GameObject* copy = Instantiate(room, Vector3::zero, Quaternion::identity);
    // The recorded paths all start with the clone. A listener still bound to the original would
    // leave the clone's list short, and an argument still bound to it would show room/lamp.
    EXPECT_EQ(fire(copy),
              (Strings{"Highlight room(Clone)/lamp", "Highlight room(Clone)/lamp", "Highlight none",
                       "Damage 25 room(Clone)/trap", "Damage 10 room(Clone)/lamp"}));
}

TEST_F(SceneLoading, CollectsEveryFaultAndLeavesNothingBehind) {
    // Counted before the load, so that objects built and then discarded show up if they are not
    // destroyed.
    size_t live = Object::liveCount();
    // Four faults in different objects, one of them a reference to a child that door does not
    // have. A single load has to report them all.
    Strings errors = load("bad", R"({"objects": [
        {"id": "door", "components": [{"type": "TProbe", "label": 1}],
         "children": [{"id": "touch", "components": [{"type": "Nope"}]},
                      {"id": "knob", "scale": "big"}]},
        {"id": "lamp", "components": [{"type": "TKinds", "target": {"ref": "door/handle"}}]}]})");
    const std::string p = scenePath("bad") + ": ";
    // Children are named by their path from the root. The missing reference is last here, behind
    // the faults of every object.
    EXPECT_EQ(errors,
              (Strings{
                  p + "object 'door', TProbe.label: expected a string, got an integer",
                  p + "object 'door/touch', components[0]: unknown component type 'Nope'",
                  p + "object 'door/knob', scale: expected a list of 3 numbers, got a string",
                  p + "object 'lamp', TKinds.target: no object 'door/handle' in this scene",
              }));
    EXPECT_TRUE(rt.objects().empty());
    // The runtime's list alone would not reveal an object that was dropped from it but still
    // exists.
    EXPECT_EQ(Object::liveCount(), live);
    EXPECT_TRUE(take().empty());  // nothing built ever ran a hook
}

TEST_F(SceneLoading, ObjectsGetTheirPropertiesAndWaitForTheWholeFileBeforeAwake) {
    // The file uses this layer by name, so the name has to exist before the load. The child's
    // layer 9 is given as a number and needs no name.
    Layers::setName(8, "Player");
    Strings errors = load("good", R"({"objects": [
        // comments are allowed
        {"id": "door", "name": "Door", "tag": "Exit", "layer": "Player", "static": true,
         "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
         "components": [{"type": "TProbe", "label": "door"}],
         "children": [{"name": "touch", "layer": 9, "active": false,
                       "components": [{"type": "TProbe", "label": "touch"}]},
                      {"id": "knob", "components": [{"type": "TProbe", "label": "knob", "enabled": false}]}]}]})");
    ASSERT_EQ(errors, Strings{});
    // Found by its name, Door, and not by its id, door. Where an object has only an id, as knob
    // does, the id serves as its name.
    GameObject* door = GameObject::Find("Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->tag(), "Exit");
    EXPECT_EQ(door->layer(), 8);
    EXPECT_TRUE(door->isStatic());
    EXPECT_EQ(door->transform()->localPosition(), Vector3(1, 2, 3));
    // Compared with a tolerance because the angle is read back from a stored rotation and may be
    // rounded.
    EXPECT_NEAR(door->transform()->eulerAngles().y, 90, 1e-3);
    EXPECT_EQ(door->transform()->localScale(), Vector3(2, 2, 2));
    Transform* touch = door->transform()->Find("touch");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->gameObject()->layer(), 9);
    EXPECT_FALSE(touch->gameObject()->activeSelf());
    ASSERT_NE(door->transform()->Find("knob"), nullptr);
    EXPECT_FALSE(door->transform()->Find("knob")->GetComponent<TProbe>()->enabled());
    // Awake once everything exists; the inactive and the disabled ones wait.
    EXPECT_EQ(take(), (Strings{"door.Awake", "door.OnEnable", "knob.Awake"}));
    rt.tick();
    // Start waits for the first tick and comes before Update. The disabled knob gets neither.
    EXPECT_EQ(take(), (Strings{"door.Start", "door.Update"}));
}

// ---------------------------------------------------------------- every field kind

const char* kEveryKind = R"({"objects": [
    {"id": "hall", "children": [{"id": "lamp", "components": [{"type": "TLight"}, {"type": "TOther"}]}]},
    {"id": "probe", "components": [{"type": "TKinds",
        "flag": true, "count": -7, "speed": 2.5, "label": "tape 3", "offset": [1.0, -2.0, 0.5],
        "tint": [1.0, 0.5, 0.25, 1.0], "mood": "Panic", "mask": 256,
        "target": {"ref": "hall"}, "anchor": {"ref": "hall/lamp", "component": "Transform"},
        "lamp": {"ref": "hall/lamp", "component": "TLight"}, "spawn": {"prefab": "Crate"},
        "stops": [{"ref": "hall/lamp"}, null, {"ref": "probe"}],
        "battery": {"charge": 0.75, "cells": 4},
        "fade": {"keys": [[0.0, 1.0, 0.0, 0.0], [2.0, 0.0, -0.5, 0.0]]},
        "onOpen": [{"target": {"ref": "hall/lamp", "component": "TOther"}, "op": "Ping"},
                   {"target": {"ref": "hall"}, "op": "SetActive", "arg": false}],
        "sound": "creak"}]}]})";

// The fields of the TKinds on `path`, written back as level data.
Value fieldsOf(const char* path) {
    // The caller must name an object that exists and has a TKinds, as neither lookup is checked.
    auto* k = GameObject::Find(path)->GetComponent<TKinds>();
    LevelWriter w;
    Value out = Value::object();
    out.set("type", Value("TKinds"));
    // Each field is written by its own operations from its address in the component. Static fields
    // are left out because level data may not set them: the loader would reject the written
    // component when it is read again.
    for (const FieldInfo* f : TKinds::staticType().allFields())
        if (!f->isStatic()) out.set(f->name, f->ops->write(f->address(k), w));
    return out;
}

TEST_F(SceneLoading, EveryFieldKindReadsAndWritesBack) {
    Layers::setName(8, "Player");
    // The scene names this clip and the Crate template, and a name without a file is a load error,
    // so both have to exist first.
    content.write("clips/creak.clip", "");
    content.write("prefabs/Crate.json", R"({"name": "Crate"})");
    ASSERT_EQ(load("kinds", kEveryKind), Strings{});

    auto* k = GameObject::Find("probe")->GetComponent<TKinds>();
    GameObject* hall = GameObject::Find("hall");
    GameObject* lamp = GameObject::Find("hall/lamp");
    EXPECT_TRUE(k->flag);
    EXPECT_EQ(k->count, -7);
    EXPECT_EQ(k->speed, 2.5f);
    EXPECT_EQ(k->label, "tape 3");
    EXPECT_EQ(k->offset, Vector3(1, -2, 0.5f));
    EXPECT_EQ(k->tint, Color(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(k->mood, Mood::Panic);
    // A mask given as a number is a set of bits: 256 is 1 << 8, so it holds layer 8 and not layer
    // 0.
    EXPECT_TRUE(k->mask.contains(8));
    EXPECT_FALSE(k->mask.contains(0));
    // References are compared as pointers: they must reach the very objects of the scene, not
    // equal copies.
    EXPECT_EQ(k->target.get(), hall);
    EXPECT_EQ(k->anchor.get(), lamp->transform());
    EXPECT_EQ(k->lamp.get(), lamp->GetComponent<TLight>());
    ASSERT_TRUE(k->spawn);
    // The template reference yields the loaded template itself, not an instance in the scene.
    EXPECT_TRUE(k->spawn->isTemplate());
    ASSERT_EQ(k->stops.size(), 3u);
    EXPECT_EQ(k->stops[0].get(), lamp);
    // A null entry keeps its place in the list, so the entry after it is still at index 2.
    EXPECT_FALSE(k->stops[1]);
    // An object may refer to itself.
    EXPECT_EQ(k->stops[2].get(), k->gameObject());
    EXPECT_EQ(k->battery.charge, 0.75f);
    EXPECT_EQ(k->battery.cells, 4);
    // The curve's second key is at time 2 with value 0.
    EXPECT_FLOAT_EQ(k->fade.Evaluate(2), 0);
    ASSERT_EQ(k->onOpen.listeners.size(), 2u);
    ASSERT_TRUE(k->sound);
    EXPECT_EQ(k->sound->assetName, "creak");

    // The listeners reach their targets.
    k->onOpen.Invoke();
    // The first listener has raised this from 0, and the second has passed false to SetActive on
    // the hall.
    EXPECT_EQ(lamp->GetComponent<TOther>()->pings, 1);
    EXPECT_FALSE(hall->activeSelf());
    // Undoes the second listener's change before the fields are written back.
    hall->SetActive(true);

    // Written back and read again, the fields come out the same.
    Value written = fieldsOf("probe");
    Value scene;
    JsonError je;
    ASSERT_TRUE(parseJson(kEveryKind, scene, je));
    // Member 0 of the parsed scene is the objects list, and its item 1 is the probe, after the
    // hall.
    Value& probe = scene.members()[0].second.items()[1];
    // Replaces the probe's components with the one written from memory; the rest of the scene
    // stays as it was.
    probe.set("components", Value::array()).push(written);
    // The first scene has to go, or looking up the probe again could find the old one and compare
    // it with itself.
    for (GameObject* root : rt.roots()) DestroyImmediate(root);
    ASSERT_EQ(load("again", toJson(scene)), Strings{});
    // Both sides are compared as indented text, so a mismatch shows the field it is in.
    EXPECT_EQ(toJson(fieldsOf("probe"), 2), toJson(written, 2));
    ASSERT_NE(written.find("spawn"), nullptr);
    // Written as the template's name, not as the content of the template.
    EXPECT_EQ(toJson(*written.find("spawn")), R"({"prefab":"Crate"})");
}

// ---------------------------------------------------------------- templates

TEST_F(SceneLoading, TemplatesLoadOnceAndInstantiateWithReferencesIntoTheCopy) {
    // References inside a template start at its own root's id, so door/touch means the child of
    // whichever copy holds the reference.
    content.write("prefabs/Door.json", R"({"id": "door", "name": "Door", "position": [0, 0, 4],
        "components": [{"type": "TKinds", "target": {"ref": "door/touch"},
                        "onOpen": [{"target": {"ref": "door/touch", "component": "TOther"}, "op": "Ping"}]}],
        "children": [{"id": "touch", "components": [{"type": "TOther"}, {"type": "TProbe", "label": "t"}]}]})");
    Strings errors;
    GameObject* door = Prefabs::load("Door", errors);
    ASSERT_EQ(errors, Strings{});
    ASSERT_NE(door, nullptr);
    // The same pointer comes back, so the file is not turned into a second template.
    EXPECT_EQ(Prefabs::load("Door", errors), door);  // loaded once
    EXPECT_TRUE(door->isTemplate());
    // A template is kept apart from the runtime's objects, and its probe has recorded no hook.
    EXPECT_TRUE(rt.objects().empty());
    EXPECT_TRUE(take().empty());  // templates never run hooks

    GameObject* copy = Instantiate(door, Vector3(5, 0, 0), Quaternion::identity);
    GameObject* touch = copy->transform()->Find("touch")->gameObject();
    auto* k = copy->GetComponent<TKinds>();
    // The copy's reference must lead to the copy's own child, not to the template's.
    EXPECT_EQ(k->target.get(), touch);
    k->onOpen.Invoke();
    EXPECT_EQ(touch->GetComponent<TOther>()->pings, 1);
    // Invoking the copy's event must not touch the template: a listener still bound to it would
    // raise this to 1.
    EXPECT_EQ(door->transform()->Find("touch")->GetComponent<TOther>()->pings, 0);
    // The hooks run as part of Instantiate, without a tick. Only the copy's probe is recorded.
    EXPECT_EQ(take(), (Strings{"t.Awake", "t.OnEnable"}));
}

TEST_F(SceneLoading, TemplateInstancesInLevelDataTakeOverridesAndCanBeReferenced) {
    // The template's field refers to its own bulb, which lets the test check that separate
    // instances do not share it.
    content.write("prefabs/Lamp.json", R"({"id": "lamp", "position": [1, 1, 1],
        "components": [{"type": "TKinds", "lamp": {"ref": "lamp/bulb", "component": "TLight"}}],
        "children": [{"id": "bulb", "components": [{"type": "TLight", "intensity": 3}]}]})");
    // A template that holds an instance of another one.
    content.write("prefabs/Hall.json",
                  R"({"id": "hall", "children": [{"prefab": "Lamp", "id": "left"}]})");
    // The first instance replaces the name, position and active state, while the second takes
    // everything from the template. With neither id nor name given, an instance goes by the root's
    // id, so the plain one is reached as lamp.
    ASSERT_EQ(load("rooms", R"({"objects": [
        {"prefab": "Lamp", "name": "Red", "position": [0, 2, 0], "active": false},
        {"prefab": "Lamp"},
        {"prefab": "Hall"},
        {"id": "probe", "components": [{"type": "TKinds",
            "lamp": {"ref": "Red/bulb", "component": "TLight"},
            "stops": [{"ref": "lamp"}, {"ref": "hall/left/bulb"}]}]}]})"),
              Strings{});
    // Roots keep the order of the file: Red, the plain lamp, the hall, the probe.
    GameObject* red = rt.roots()[0];
    EXPECT_EQ(red->name(), "Red");
    // The instance's position replaces the template's (1, 1, 1) and is not added to it.
    EXPECT_EQ(red->transform()->localPosition(), Vector3(0, 2, 0));
    EXPECT_FALSE(red->activeSelf());
    GameObject* plain = rt.roots()[1];
    EXPECT_EQ(plain->transform()->localPosition(), Vector3(1, 1, 1));
    // Each copy's own reference points into itself.
    EXPECT_EQ(plain->GetComponent<TKinds>()->lamp.get(),
              plain->transform()->Find("bulb")->GetComponent<TLight>());
    auto* probe = GameObject::Find("probe")->GetComponent<TKinds>();
    // The path uses the name given to the instance, and it resolves although that instance is
    // inactive.
    EXPECT_EQ(probe->lamp.get(), red->transform()->Find("bulb")->GetComponent<TLight>());
    EXPECT_EQ(probe->stops[0].get(), plain);
    // An intensity of 3 shows that the value came through two templates, Lamp inside Hall.
    EXPECT_EQ(probe->stops[1]->GetComponent<TLight>()->intensity, 3);
    // The bulb's parent is the instance called left, and that one's parent is the hall, the third
    // root.
    EXPECT_EQ(probe->stops[1]->transform()->parent()->parent(), rt.roots()[2]->transform());
}

TEST_F(SceneLoading, TemplateFaultsNameTheTemplateFileAndFailTheScene) {
    content.write("prefabs/Rat.json",
                  R"({"id": "rat", "components": [{"type": "TKinds", "count": "many"}]})");
    // The shortest cycle: a field of the template names the template itself.
    content.write(
        "prefabs/Loop.json",
        R"({"id": "loop", "components": [{"type": "TKinds", "spawn": {"prefab": "Loop"}}]})");
    // A longer cycle through two kinds of link: A holds B as a child, and a field of B names A.
    content.write("prefabs/A.json", R"({"id": "a", "children": [{"prefab": "B"}]})");
    content.write("prefabs/B.json",
                  R"({"id": "b", "components": [{"type": "TKinds", "spawn": {"prefab": "A"}}]})");
    // The scene below does have an object called probe, but a template's references are resolved
    // within the template alone, so this one must fail.
    content.write("prefabs/Outside.json",
                  R"({"id": "o", "components": [{"type": "TKinds", "target": {"ref": "probe"}}]})");
    // Rat is used twice, to show that its fault is reported once while each use still fails.
    Strings errors = load("bad", R"({"objects": [
        {"prefab": "Rat"}, {"prefab": "Rat", "id": "rat2"},
        {"id": "probe", "components": [{"type": "TKinds", "spawn": {"prefab": "Loop"}}]},
        {"prefab": "A"}, {"prefab": "Outside"}, {"prefab": "Missing", "id": "m"}]})");
    const std::string s = scenePath("bad") + ": ";
    const std::string t = content.dir() + "/prefabs/";
    // A template's own fault comes when it is first needed, just before the line for the object
    // that uses it. The second Rat adds only its scene line. For the cycle, loading A leads to B
    // and B asks for A again: the fault is named in B, then A fails because of B, and then the
    // scene because of A.
    EXPECT_EQ(
        errors,
        (Strings{
            t + "Rat.json: object 'rat', TKinds.count: expected an integer, got a string",
            s + "object 'Rat', prefab: template 'Rat' has errors",
            s + "object 'rat2', prefab: template 'Rat' has errors",
            t + "Loop.json: object 'loop', TKinds.spawn: template 'Loop' contains itself (Loop -> "
                "Loop)",
            s + "object 'probe', TKinds.spawn: template 'Loop' has errors",
            t + "B.json: object 'b', TKinds.spawn: template 'A' contains itself (A -> B -> A)",
            t + "A.json: object 'a/B', prefab: template 'B' has errors",
            s + "object 'A', prefab: template 'A' has errors",
            t + "Outside.json: object 'o', TKinds.target: no object 'probe' in this template",
            s + "object 'Outside', prefab: template 'Outside' has errors",
            s + "object 'm', prefab: no template named 'Missing' in " + content.dir() + "/prefabs",
        }));
    // The probe is faulty only through the template it names, and even so nothing of the scene is
    // kept.
    EXPECT_TRUE(rt.objects().empty());
}

TEST_F(SceneLoading, WrongShapesNeverCrash) {
    // These texts are well-formed JSON with the wrong kind of value where the loader expects a
    // list, an object, a name or a path. Some hold several faults at once, so the loader has to
    // get past the first without relying on it. The last one has references with an empty part and
    // with no path at all.
    const char* shapes[] = {
        "null",
        "5",
        "\"x\"",
        R"({"objects": null})",
        R"({"objects": [null, true, "x", []]})",
        R"({"objects": [{"id": 5, "name": []}]})",
        R"({"objects": [{"id": "a", "children": {}}]})",
        R"({"objects": [{"prefab": 5}, {"prefab": "../x"}, {"prefab": ""}]})",
        R"({"objects": [{"id": "a", "components": [{"type": 5}, {"type": "TKinds", "onOpen": [5, {"target": 1, "op": 2}]}]}]})",
        R"({"objects": [{"id": "a", "components": [{"type": "TKinds", "target": {"ref": 5}, "anchor": {"ref": "a", "x": 1},
            "lamp": {"ref": "a", "component": 3}, "stops": [{"prefab": "x"}], "fade": {"keys": 5}, "battery": [],
            "spawn": {"prefab": 1}, "sound": 4, "mask": {}, "mood": [], "tint": [1, "x", 0]}]}]})",
        R"({"objects": [{"id": "a", "components": [{"type": "TKinds", "target": {"ref": "a//b"}, "anchor": {"ref": ""}}]}]})",
    };
    for (const char* text : shapes) {
        Strings errors = load("shape", text);
        // Which message appears is left open: it is enough that the fault is reported and, as
        // checked next, that no object stays behind.
        EXPECT_FALSE(errors.empty()) << text;
        EXPECT_TRUE(rt.objects().empty()) << text;
    }
}

}  // namespace
