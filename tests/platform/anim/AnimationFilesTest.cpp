// Clip and controller files: what a good file gives, and the error a bad one gets.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/TempContent.h"

using namespace engine;
using testing_media::TempContent;

namespace {

// Writes clip and controller files into temporary content, loads them by name and checks either
// the object built or the error text. Names are relative to the folder of their kind, animations
// or animators, and leave out the extension. Good files are fetched through Assets::get and then
// evaluated or run on an Animator. Bad ones go through loadError, which expects a null asset and
// hands back the message, so a table of broken texts can be checked in one loop.
class AnimationFiles : public ::testing::Test {
protected:
    TempContent content;
    Runtime rt;

    std::string loadError(const AssetKind& kind, const std::string& name) {
        std::string error;
        // EXPECT is needed here because ASSERT macros return without a value and so can't be used
        // in a function that returns a string.
        EXPECT_EQ(Assets::load(kind, name, error), nullptr);
        return error;
    }
};

TEST_F(AnimationFiles, ClipFileGivesCurvesEventsAndLength) {
    content.write("animations/doors/open.json", R"({
        "name": "Door_open", "wrapMode": "ClampForever",
        "curves": [
          {"path": "Joint01", "property": "localEulerAngles.y", "keys": [[0, 0], [1, 60], [2, 90]]},
          {"property": "active", "keys": [[0, 1], [1.5, 0]]}
        ],
        "events": [{"time": 2.5, "function": "CloseSound", "arg": 3}]
    })");
    // The lookup goes by file path; the "name" inside the file only sets the clip's own name.
    auto* clip = Assets::get<AnimationClip>("doors/open");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "Door_open");
    EXPECT_EQ(clip->wrapMode, WrapMode::ClampForever);
    EXPECT_EQ(clip->length, 2.5f);  // the event reaches past the last key
    ASSERT_EQ(clip->curves.size(), 2u);
    const AnimationCurve& swing = clip->curves[0].curve;
    // Halfway from 0 to 60 is 30, and halfway from 60 to 90 is 75.
    EXPECT_NEAR(swing.Evaluate(0.5f), 30, 1e-4f);  // keys of two numbers join by straight lines
    EXPECT_NEAR(swing.Evaluate(1.5f), 75, 1e-4f);
    const AnimationCurve& shown = clip->curves[1].curve;
    // A straight line would already be down to about 0.07 at 1.4 s; the flag has to hold 1 until
    // its key at 1.5 s.
    EXPECT_EQ(shown.Evaluate(1.4f), 1);  // an active flag steps
    EXPECT_EQ(shown.Evaluate(1.6f), 0);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].functionName, "CloseSound");
    EXPECT_EQ(clip->events[0].arg.toInt(), 3);
}

TEST_F(AnimationFiles, BadClipFilesAreErrorsNamingTheFile) {
    // The second field is only a part of the expected message, so the text around it can change
    // without breaking the case.
    struct Case {
        const char* text;
        const char* says;
    };
    // The first text breaks off inside an array, so its error gives a line instead of a key. The
    // others are well-formed JSON with wrong content, and the last shows that a misspelt key is
    // refused, not skipped.
    const Case cases[] = {
        {R"({"curves": [)", "line 1"},
        {R"({"curves": [{"property": "localPos.x", "keys": [[0, 0]]}]})",
         "curves[0]: unknown property 'localPos.x'"},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0, 1]]}]})",
         "keys[1]: times must increase"},
        {R"({"curves": [{"property": "localPosition.x", "keys": [[0]]}]})",
         "keys[0]: expected [time, value]"},
        {R"({"curves": [{"component": "Nope", "property": "x", "keys": [[0, 0]]}]})",
         "unknown component type 'Nope'"},
        {R"({"curves": [{"component": "Animator", "property": "runtimeAnimatorController", "keys": [[0, 0]]}]})",
         "which a clip cannot drive"},
        {R"({"events": [{"time": -1, "function": "X"}]})",
         "events[0]: expected {\"time\": seconds >= 0"},
        {R"({"wrapMode": "Forever"})", "\"wrapMode\" must be one of"},
        {R"({"lenght": 2})", "unknown key \"lenght\""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Each case has a file name of its own, so none depends on what loading an earlier one
        // left behind.
        std::string name = "bad" + std::to_string(i);
        std::string file = content.write("animations/" + name + ".json", cases[i].text);
        std::string error = loadError(AnimationClip::assetKind(), name);
        // The message must begin with the path that write returned, so that whoever reads it knows
        // which file to open.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(cases[i].says), std::string::npos) << error;
    }
}

TEST_F(AnimationFiles, ControllerFileBuildsAMachineThatRuns) {
    // Idle holds y at 0 and walk holds it at 1, so the blended height equals walk's share of the
    // mix.
    content.write(
        "animations/idle.json",
        R"({"wrapMode": "Loop", "curves": [{"property": "localPosition.y", "keys": [[0, 0], [1, 0]]}]})");
    content.write(
        "animations/walk.json",
        R"({"wrapMode": "Loop", "curves": [{"property": "localPosition.y", "keys": [[0, 1], [1, 1]]}]})");
    // Stand is the default although Move is listed first, so the machine must follow
    // "defaultState" and not the order. The parameter "Idle" starts at 1, which keeps the
    // transition's "equals 0" condition false until the test changes it.
    content.write("animators/doll.json", R"({
        "parameters": [{"name": "Speed", "type": "Float"}, {"name": "Idle", "type": "Int", "default": 1}],
        "defaultState": "Stand",
        "states": [
          {"name": "Move", "blend": {"parameter": "Speed", "motions": [{"motion": "idle", "threshold": 0}, {"motion": "walk", "threshold": 1}]}},
          {"name": "Stand", "tag": "Idle", "motion": "idle"}
        ],
        "transitions": [
          {"from": "Stand", "to": "Move", "duration": 0, "conditions": [{"parameter": "Idle", "mode": "Equals", "threshold": 0}]}
        ]
    })");
    auto* c = Assets::get<AnimatorController>("doll");
    ASSERT_NE(c, nullptr);
    GameObject* go = GameObject::Create("Doll");
    auto* a = go->AddComponent<Animator>();
    a->runtimeAnimatorController = c;
    rt.tick();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsTag("Idle"));
    EXPECT_EQ(a->GetInteger("Idle"), 1);
    a->SetInteger("Idle", 0);
    a->SetFloat("Speed", 0.25f);
    // The transition has duration 0, so one frame is enough to be wholly in Move.
    rt.tick(0.1f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Move"));
    // Speed 0.25 lies a quarter of the way between the thresholds 0 and 1, which gives 0.75 * 0 +
    // 0.25 * 1.
    EXPECT_NEAR(go->transform()->localPosition().y, 0.25f, 1e-5f);
}

TEST_F(AnimationFiles, BadControllerFilesAreErrorsNamingTheFile) {
    content.write("animations/idle.json", R"({"curves": []})");
    struct Case {
        const char* text;
        const char* says;
    };
    // The transition to B has an exit time so that its unknown target is the only thing wrong with
    // it. In the last case the motion list is empty as well, but the error that must be reported
    // is the parameter's type.
    const Case cases[] = {
        {R"({"states": []})", "needs at least one state"},
        {R"({"states": [{"name": "A", "motion": "missing"}]})",
         "states[0]: \"motion\": no animation clip named 'missing'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state 'A' is declared twice"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "B", "exitTime": 1}]})",
         "transitions[0]: \"to\": no state 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
         "needs an exit time or at least one condition"},
        {R"({"parameters": [{"name": "T", "type": "Trigger"}], "states": [{"name": "A"}],
             "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "Greater"}]}]})",
         "mode Greater does not suit parameter 'T'"},
        {R"({"parameters": [{"name": "S", "type": "Single"}], "states": [{"name": "A"}]})",
         "\"type\" must be one of"},
        {R"({"parameters": [{"name": "B", "type": "Bool"}], "states": [{"name": "A", "blend": {"parameter": "B", "motions": []}}]})",
         "parameter 'B' is not a Float"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "bad" + std::to_string(i);
        std::string file = content.write("animators/" + name + ".json", cases[i].text);
        std::string error = loadError(AnimatorController::assetKind(), name);
        // As with clips, the path comes first and the cause after it.
        EXPECT_EQ(error.rfind(file + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(cases[i].says), std::string::npos) << error;
    }
}

}  // namespace
