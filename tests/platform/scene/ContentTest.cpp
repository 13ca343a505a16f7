// Opening a content folder and validating all of it.
#include "SceneTestSupport.h"
#include "platform/input/Input.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace scenetest;

namespace {

// Opens and validates whole content folders made for each test. The fixture resets the global
// layer and input tables and writes a minimal folder, a build list with one scene, which the tests
// then extend or overwrite. Opening applies the layer and input files to those global tables,
// while validation reads scenes and templates and collects errors and warnings without leaving
// objects or running hooks. The expected lists are compared whole, so the order of the messages
// counts as well as their text.
class ContentFiles : public ::testing::Test {
protected:
    ContentFiles() {
        Layers::reset();
        Input::reset();
        journal.clear();
        content.write("build.json", R"({"scenes": ["Boot"]})");
        // This scene uses the layer name Player, which is unknown after the reset. A test that
        // loads it needs a layers.json naming that layer, or a Boot.json of its own.
        content.write("scenes/Boot.json", R"({"objects": [{"id": "p", "layer": "Player",
            "components": [{"type": "TProbe", "label": "p"}]}]})");
    }
    // Layers, input and templates are global, so they are cleared for the next test. The content
    // member is destroyed only after this body has run.
    ~ContentFiles() override {
        Layers::reset();
        Input::reset();
        Prefabs::clear();
    }
    ContentFolder content;
};

TEST_F(ContentFiles, OpeningAppliesLayerNamesAndTheInputTable) {
    content.write("layers.json", R"({"layers": {"8": "Player", "31": "Monster"}})");
    content.write("input.json", R"({"buttons": {"Flashlight": "F"}})");
    Strings errors;
    EXPECT_TRUE(openContent(content.dir(), errors));
    EXPECT_EQ(errors, Strings{});
    EXPECT_EQ(Assets::contentRoot(), content.dir());
    EXPECT_EQ(SceneManager::buildList(), Strings{"Boot"});
    EXPECT_EQ(LayerMask::NameToLayer("Player"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Monster"), 31);
    // Naming layers 8 and 31 leaves the built-in name of layer 0 alone.
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(Input::hasButton("Flashlight"));
}

TEST_F(ContentFiles, FaultyLayerAndInputFilesAreNamed) {
    content.write("layers.json",
                  R"({"layers": {"8": "Player", "32": "Far", "x": "Y", "9": 4, "10": "Player"}})");
    content.write("input.json", R"({"keys": {}})");
    Strings errors;
    EXPECT_FALSE(openContent(content.dir(), errors));
    const std::string l = content.dir() + "/layers.json: layers.";
    // Faults come in the order of the file's entries. Entry 8 is good and claims Player, so entry
    // 10 is the one reported as the duplicate. The input file is still checked after the layer
    // file has failed.
    EXPECT_EQ(errors,
              (Strings{
                  l + "32: not a layer number 0..31",
                  l + "x: not a layer number 0..31",
                  l + "9: expected a layer name, got an integer",
                  l + "10: 'Player' already names layer 8",
                  content.dir() + "/input.json: unknown member 'keys' (expected buttons or axes)",
              }));
    // Even the good entry 8 is dropped; -1 is the answer for a name no layer has.
    EXPECT_EQ(LayerMask::NameToLayer("Player"), -1);  // a faulty file changes nothing
}

TEST_F(ContentFiles, ValidationListsEveryFaultOfEveryFileAndRunsNothing) {
    content.write("build.json", R"({"scenes": ["Boot", "Gone"]})");
    content.write(
        "scenes/Boot.json",
        R"({"objects": [{"id": "p", "components": [{"type": "TProbe", "label": "p"}]}]})");
    // Two kinds of fault in one object: a clip that does not exist, and a reference to a missing
    // child.
    content.write("scenes/levels/L1.json", R"({"objects": [{"id": "door", "components": [
        {"type": "TKinds", "target": {"ref": "door/knob"}, "sound": "creek"}]}, {"prefab": "Rat"}]})");
    content.write(
        "scenes/L2.json",
        R"({"objects": [{"prefab": "Rat"}, {"id": "x", "components": [{"type": "Nope"}]}]})");
    // The closing brace comes where a list item or the end of the list should be, at the 14th
    // character, hence column 14 below.
    content.write("scenes/L3.json", "{\"objects\": [}");
    content.write("prefabs/Rat.json",
                  R"({"id": "rat", "components": [{"type": "TKinds", "mood": "Angry"}]})");
    content.write("prefabs/Good.json", R"({"id": "good", "components": [{"type": "TProbe"}]})");
    Strings errors, warnings;
    {
        // With a Runtime already present, validation must leave no object in it and run no hook.
        Runtime rt;
        EXPECT_FALSE(validateContent(content.dir(), errors, warnings));
        EXPECT_TRUE(rt.objects().empty());
        EXPECT_TRUE(journal.empty());
    }
    const std::string d = content.dir();
    // The build list comes first, then templates, then scenes by path, where L2 and L3 sort before
    // levels because capitals come first. Rat's own fault is listed once under its file, and each
    // scene using it adds a line. In L1 the missing reference comes last, after the Rat line,
    // because references can only be resolved once the scene's objects are known.
    EXPECT_EQ(errors,
              (Strings{
                  d + "/build.json: scene 'Gone' has no file " + d + "/scenes/Gone.json",
                  d + "/prefabs/Rat.json: object 'rat', TKinds.mood: unknown value 'Angry' "
                      "(expected one of: Calm, Scared, Panic)",
                  d + "/scenes/L2.json: object 'Rat', prefab: template 'Rat' has errors",
                  d + "/scenes/L2.json: object 'x', components[0]: unknown component type 'Nope'",
                  d + "/scenes/L3.json: line 1, column 14: syntax error while parsing value - "
                      "unexpected '}'; expected '[', '{', or a literal",
                  d +
                      "/scenes/levels/L1.json: object 'door', TKinds.sound: no test clip named "
                      "'creek' in " +
                      d + "/clips",
                  d + "/scenes/levels/L1.json: object 'Rat', prefab: template 'Rat' has errors",
                  d + "/scenes/levels/L1.json: object 'door', TKinds.target: no object "
                      "'door/knob' in this scene",
              }));
    // A scene file outside the build list is only a warning. The template Good is used nowhere and
    // is not mentioned.
    EXPECT_EQ(warnings, (Strings{"scene 'L2' is not in " + d + "/build.json",
                                 "scene 'L3' is not in " + d + "/build.json",
                                 "scene 'levels/L1' is not in " + d + "/build.json"}));
}

TEST_F(ContentFiles, ValidContentPassesWithItsOwnRuntime) {
    // Boot.json needs the name Player, so validation passes only if this file is applied before
    // the scenes are read.
    content.write("layers.json", R"({"layers": {"8": "Player"}})");
    content.write("prefabs/Good.json", R"({"id": "good", "components": [{"type": "TProbe"}]})");
    Strings errors, warnings;
    EXPECT_TRUE(validateContent(content.dir(), errors, warnings));
    EXPECT_EQ(errors, Strings{});
    EXPECT_EQ(warnings, Strings{});
    // Validation was called with no Runtime here, and none may remain current afterwards.
    EXPECT_EQ(Runtime::currentOrNull(), nullptr);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
