// The front of the game played by the real program on the repository's content, headless, with
// input scripts: the walkthrough, the first and later runs, new game, continue, death, leaving a
// level and the options. Every run has a data folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// One scene load of the trace: "F=<frame> T=<time> scene NAME".
struct SceneLoad {
    double time;
    std::string name;
};

// The runs of one test share its data folder, so each sees what the one before stored.
class FrontEnd : public ProgramTest {
protected:
    void setPref(const std::string& key, int value) {
        Result r =
            run({"prefs", "--data-dir", path("data"), "set", key, "int", std::to_string(value)});
        ASSERT_EQ(r.exit, 0) << r.err;
    }

    // Plays `script` (input-script text) headless from `scene` (empty: the first scene of the
    // build) with the trace and a dump at the end.
    void play(const std::string& scene, const std::string& script) {
        write("run.input", script);
        playFile(scene, path("run.input"));
    }
    void playFile(const std::string& scene, const std::string& input) {
        Strings args = {"--headless", "--data-dir", path("data"), "--content", kSource + "/content",
                        "--trace",    "--input",    input,        "--dump",    path("dump.json")};
        if (!scene.empty()) args.insert(args.end(), {"--scene", scene});
        Result r = run(args);
        ASSERT_EQ(r.exit, 0) << r.err;
        trace = r.out;
        ASSERT_TRUE(readJson(path("dump.json"), dump));
    }

    std::vector<SceneLoad> loads() const {
        std::vector<SceneLoad> out;
        for (const std::string& line : linesOf(trace)) {
            std::istringstream words(line);
            std::string frame, time, kind, name;
            words >> frame >> time >> kind;
            if (kind != "scene" || time.rfind("T=", 0) != 0) continue;
            std::getline(words >> std::ws, name);
            out.push_back({std::stod(time.substr(2)), name});
        }
        return out;
    }
    Strings scenes() const {
        Strings names;
        for (const SceneLoad& l : loads()) names.push_back(l.name);
        return names;
    }
    // Developer-log lines of level warning or error in the trace.
    Strings complaints() const {
        Strings out;
        for (const std::string& line : linesOf(trace))
            if (line.find(" log error ") != std::string::npos ||
                line.find(" log warning ") != std::string::npos)
                out.push_back(line);
        return out;
    }

    // The stored int, or -1 when the key is missing or holds another type.
    int pref(const std::string& key) const {
        const Value* v = dump.find("prefs")->find(key);
        const Value* i = v ? v->find("int") : nullptr;
        return i ? int(i->asNumber()) : -1;
    }
    // Whether the object at `objectPath` is active itself; fails when it is not in the dump.
    bool active(const std::string& objectPath) const {
        if (const Value* o = objectAt(dump, objectPath)) return o->find("active")->asBool();
        ADD_FAILURE() << objectPath << " is not in the dump";
        return false;
    }
    double setting(const std::string& name) const {
        return dump.find("settings")->find(name)->asNumber();
    }

    std::string trace;
    Value dump;
};

TEST_F(FrontEnd, TheWalkthroughPlaysTheWholeChainOnAFirstRunAndOnALaterOne) {
    const Strings story = {"IntroSinema",  "Load2",      "Level00",    "Load3",       "DayDown",
                           "LoadLevel2",   "Level01",    "Load4",      "Level02",     "Load5",
                           "Brifing",      "LoadLevel3", "Level03",    "LoadLevel4",  "Level04",
                           "Load6",        "Load7",      "Level06",    "LoadLevel5",  "Sinema",
                           "LoadLevel6",   "Level07",    "LoadLevel7", "Level08",     "LoadLevel8",
                           "Level09",      "LoadLevel9", "Dead2",      "LoadLevel10", "TheEND",
                           "LoadMainMenu", "MainMenu"};
    // A later run skips the language choice and confirms the new game in "ContinueStop".
    std::string walk = readFile(kSource + "/content/demo/walkthrough.input");
    std::string later = "12.5 tap-object Yes\n";
    for (const std::string& line : linesOf(walk))
        if (line.find("tap-object Language/English") == std::string::npos) later += line + "\n";
    struct Run {
        Strings front;  // up to the intro
        std::string script;
    };
    const Run runs[] = {{{"Splash", "st", "MainMenu", "Load1"}, walk},
                        {{"Splash", "st", "MainMenu", "ContinueStop"}, later}};
    for (const Run& run : runs) {  // the same data folder: the second run is a later one
        play("", run.script);
        Strings expected = run.front;
        expected.insert(expected.end(), story.begin(), story.end());
        EXPECT_EQ(scenes(), expected) << trace;
        // Every tap found its object and nothing was missing on the way.
        EXPECT_EQ(complaints(), Strings{});
        EXPECT_NE(trace.find("sound MenuView/Sound menu/sting 1"), std::string::npos);
        EXPECT_EQ(pref("CON"), 1);
        EXPECT_EQ(pref("Level"), 11);  // the last level's story point
        EXPECT_TRUE(active("Main/Continue/On"));
    }
}

struct FirstRunCase {
    const char* button;  // under Language/
    int newLeng;
    const char* group;  // the label group the menu shows
};
void PrintTo(const FirstRunCase& c, std::ostream* os) {
    *os << c.button;
}

class FirstRun : public FrontEnd, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(FirstRun, TheLanguageChosenOnTheSplashLeadsToTheMenuWithContinueGreyed) {
    const FirstRunCase& c = GetParam();
    play("", std::string("7.5 tap-object Language/") + c.button + "\n11 quit\n");
    std::vector<SceneLoad> l = loads();
    ASSERT_EQ(scenes(), (Strings{"Splash", "st", "MainMenu"})) << trace;
    EXPECT_NEAR(l[1].time, 8.5, 0.05);  // 1 s after the tap
    EXPECT_EQ(complaints(), Strings{});

    EXPECT_EQ(pref("LengSett"), 1);
    EXPECT_EQ(pref("NewLeng"), c.newLeng);
    EXPECT_EQ(pref("FPS"), 1);
    EXPECT_EQ(pref("Sen"), 0);
    EXPECT_EQ(pref("gameOpenCounter"), 1);
    EXPECT_EQ(setting("targetFrameRate"), 30);
    EXPECT_FALSE(active("Main/Continue/On"));
    EXPECT_TRUE(active("Main/Continue/Off"));
    for (const char* group : {"RU", "EN", "PT"})
        EXPECT_EQ(active(std::string("Main/Labels/") + group), std::string(group) == c.group)
            << group;
}

INSTANTIATE_TEST_SUITE_P(Languages, FirstRun,
                         ::testing::Values(FirstRunCase{"Russian", 1, "RU"},
                                           FirstRunCase{"English", 2, "EN"},
                                           FirstRunCase{"Portuguese", 3, "PT"}),
                         [](const auto& info) { return std::string(info.param.button); });

TEST_F(FrontEnd, OnTheFirstRunTheSplashStaysSixSecondsAndTheChoiceFollowsInTheDark) {
    play("", "6.9 quit\n");
    EXPECT_TRUE(active("Picture"));
    EXPECT_FALSE(active("Language"));
    play("", "7.1 quit\n");
    EXPECT_FALSE(active("Picture"));
    EXPECT_TRUE(active("Language"));
    EXPECT_EQ(scenes(), Strings{"Splash"});
}

TEST_F(FrontEnd, ALaterRunGoesFromTheSplashToSettingsAfterSixSeconds) {
    setPref("LengSett", 1);
    setPref("gameOpenCounter", 4);
    play("", "8 quit\n");
    std::vector<SceneLoad> l = loads();
    ASSERT_EQ(scenes(), (Strings{"Splash", "st", "MainMenu"})) << trace;
    EXPECT_GE(l[1].time, 6.0);
    EXPECT_LT(l[1].time, 6.1);
    EXPECT_EQ(pref("gameOpenCounter"), 5);
    EXPECT_EQ(pref("NewLeng"), -1) << "no language was chosen again";
}

struct NewGameCase {
    const char* name;
    int con;
    const char* answer;  // the tap in "ContinueStop", or null
    Strings scenes;
};
void PrintTo(const NewGameCase& c, std::ostream* os) {
    *os << c.name;
}

class NewGameRun : public FrontEnd, public ::testing::WithParamInterface<NewGameCase> {};

TEST_P(NewGameRun, GoesToTheIntroOrAsksFirstWhenAStoryWasBegun) {
    const NewGameCase& c = GetParam();
    setPref("CON", c.con);
    std::string script = "0.5 tap-object Main/NewGame\n";
    if (c.answer) script += std::string("3 tap-object ") + c.answer + "\n";
    ASSERT_NO_FATAL_FAILURE(play("MainMenu", script + "6 quit\n"));
    EXPECT_EQ(scenes(), c.scenes) << trace;
    EXPECT_EQ(complaints(), Strings{});
    EXPECT_EQ(pref("CON"), 1);
    // The intro's saver starts the story; going back to the menu keeps the old one.
    EXPECT_EQ(pref("Level"), c.scenes.back() == "IntroSinema" ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(
    Menu, NewGameRun,
    ::testing::Values(NewGameCase{"Fresh", 0, nullptr, {"MainMenu", "Load1", "IntroSinema"}},
                      NewGameCase{
                          "BegunYes", 1, "Yes", {"MainMenu", "ContinueStop", "IntroSinema"}},
                      NewGameCase{"BegunNo", 1, "No", {"MainMenu", "ContinueStop", "MainMenu"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A script's "scene" section waits for its scene, whether the run starts there or gets there
// later: the tap on "New game" lands however long the scenes before the menu take.
TEST_F(FrontEnd, ScriptSectionsStartWhenTheirSceneComesIn) {
    for (const char* start : {"MainMenu", "st"}) {
        ASSERT_NO_FATAL_FAILURE(
            play(start, "scene MainMenu\n0.5 tap-object Main/NewGame\n2.5 quit\n"));
        Strings seen = scenes();
        ASSERT_GE(seen.size(), 2u) << trace;
        EXPECT_EQ(seen.back(), "Load1") << start << "\n" << trace;
        EXPECT_EQ(seen[seen.size() - 2], "MainMenu") << start;
    }
}

TEST_F(FrontEnd, ContinueResumesEveryStoryPointAndStaysWithoutOne) {
    const std::map<int, const char*> resumes = {
        {0, nullptr},    {1, "IntroSinema"}, {2, "Level00"},      {3, "Level01"}, {4, "Level02"},
        {5, "Level03"},  {6, "Level04"},     {7, "Load7"},        {8, "Level06"}, {9, "Level07"},
        {10, "Level08"}, {11, "Level09"},    {12, "LoadLevel10"}, {13, nullptr}};
    for (const auto& [level, scene] : resumes) {
        fs::remove_all(dir_ / "data");
        setPref("CON", 1);
        setPref("Level", level);
        play("MainMenu", "0.5 tap-object Main/Continue/On\n4 quit\n");
        Strings expected = {"MainMenu", "Continue"};
        if (scene) expected.push_back(scene);
        EXPECT_EQ(scenes(), expected) << "Level " << level;
    }
}

TEST_F(FrontEnd, EveryStorySceneKeepsTheStoryPointThatContinueResumes) {
    const std::pair<const char*, int> points[] = {
        {"IntroSinema", 1}, {"Level00", 2}, {"DayDown", 3},  {"Level01", 3}, {"Level02", 4},
        {"Brifing", 4},     {"Level03", 5}, {"Level04", 6},  {"Load7", 7},   {"Level06", 8},
        {"Sinema", 9},      {"Level07", 9}, {"Level08", 10}, {"Level09", 11}};
    for (const auto& [scene, level] : points) {
        fs::remove_all(dir_ / "data");
        play(scene, "0.1 quit\n");
        EXPECT_EQ(pref("Level"), level) << scene;
        EXPECT_EQ(pref("CON"), level == 1 ? 1 : -1) << scene;
    }
}

TEST_F(FrontEnd, AfterDeathTheTouchResumesTheLevelAtTheSameStoryPoint) {
    setPref("CON", 1);
    // Walks into the hazard in the corner; the touch prompt shows 2.6 s into "Dead".
    play("Level03", "1 move -1 -0.3 3\n12 tap-object Touch\n17 quit\n");
    EXPECT_EQ(scenes(), (Strings{"Level03", "Dead", "Continue", "Level03"})) << trace;
    EXPECT_EQ(complaints(), Strings{});
    EXPECT_EQ(pref("Level"), 5);
    EXPECT_EQ(pref("CON"), 1);
}

// On a desktop the death prompt asks for a click or a key, in the player's language, and a key
// goes on as a touch does.
TEST_F(FrontEnd, TheDeathPromptAsksForAClickOrAKeyInEachLanguage) {
    const std::pair<int, const char*> cases[] = {{1, "Щёлкните или нажмите клавишу"},
                                                 {2, "Click or press a key"},
                                                 {3, "Clique ou pressione uma tecla"}};
    for (const auto& [newLeng, prompt] : cases) {
        fs::remove_all(dir_ / "data");
        setPref("NewLeng", newLeng);
        setPref("CON", 1);  // with no story point: the continue scene stays, saying nothing
        play("Dead", "3 key Return down\n3.1 key Return up\n6 quit\n");
        EXPECT_NE(trace.find(std::string(" gui ") + prompt + "\n"), std::string::npos) << trace;
        for (const char* touch : {"Коснитесь экрана", "Touch the screen", "Toque na tela"})
            EXPECT_EQ(trace.find(touch), std::string::npos) << touch;
        EXPECT_EQ(scenes(), (Strings{"Dead", "Continue"})) << newLeng;
        EXPECT_EQ(complaints(), Strings{}) << newLeng;
    }
}

TEST_F(FrontEnd, ThePauseMenuLeavesForTheMainMenuOnlyWhenConfirmed) {
    struct Case {
        const char* answer;
        Strings scenes;
    };
    const Case cases[] = {{"Yes", {"Level03", "LoadMainMenu", "MainMenu"}}, {"No", {"Level03"}}};
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "data");
        play("Level03", std::string("1 tap-object LevelKit/NGUI/PauseButton\n"
                                    "1.5 tap-object LevelKit/NGUI/Pause/Exit\n"
                                    "2 tap-object LevelKit/NGUI/Confirm/") +
                            c.answer + "\n6 quit\n");
        EXPECT_EQ(scenes(), c.scenes) << c.answer << "\n" << trace;
        EXPECT_EQ(complaints(), Strings{}) << c.answer;
        EXPECT_EQ(pref("Level"), 5) << c.answer;
    }
    EXPECT_FALSE(active("LevelKit/NGUI/Confirm"));
    EXPECT_FALSE(active("LevelKit/NGUI/Pause"));
}

TEST_F(FrontEnd, TheOptionsStoreAndApplyEverySetting) {
    // Horror on, off and on again: each tap writes, not just the first of each.
    play("MainMenu",
         "0.5 tap-object Main/Options\n"
         "2.5 tap-object OptionsView/Quality/High\n"
         "2.6 tap-object OptionsView/Shadows/On\n"
         "2.7 tap-object OptionsView/FrameRate/Cap60\n"
         "2.8 tap-object OptionsView/Sensitivity/High\n"
         "2.9 tap-object OptionsView/Horror/On\n"
         "3.0 tap-object OptionsView/Horror/Off\n"
         "3.1 tap-object OptionsView/Horror/On\n"
         "3.2 tap-object OptionsView/Language/Portuguese\n"
         "5.5 quit\n");
    EXPECT_EQ(complaints(), Strings{});
    EXPECT_EQ(pref("seting"), 2);
    EXPECT_EQ(pref("shadow"), 1);
    EXPECT_EQ(pref("FPS"), 2);
    EXPECT_EQ(pref("Sen"), 3);
    EXPECT_EQ(pref("CameraHoror"), 1);
    EXPECT_EQ(pref("NewLeng"), 3);
    EXPECT_EQ(setting("qualityLevel"), 4);
    EXPECT_EQ(setting("shadowDistance"), 60);
    EXPECT_EQ(setting("targetFrameRate"), 50);
    // The marks follow the choices and the options screen speaks the new language.
    EXPECT_TRUE(active("OptionsView/Quality/HIGHON"));
    EXPECT_FALSE(active("OptionsView/Quality/HIGHONOFF"));
    EXPECT_TRUE(active("OptionsView/Shadows/ShadowsON"));
    EXPECT_TRUE(active("OptionsView/FrameRate/FPSON60"));
    EXPECT_TRUE(active("OptionsView/Sensitivity/HighON"));
    EXPECT_TRUE(active("OptionsView/Horror/OnMark"));
    EXPECT_TRUE(active("OptionsView/Labels/PT"));
    EXPECT_FALSE(active("OptionsView/Labels/EN"));

    // The next level applies the stored look sensitivity and preset.
    play("Level00", "1 quit\n");
    const Value* look = fieldAt(dump, "LevelKit/Player", "TouchLook", "sensitivity");
    ASSERT_NE(look, nullptr) << toJson(dump);
    EXPECT_NEAR(look->items()[0].asNumber(), 0.63, 1e-4);
    EXPECT_NEAR(look->items()[1].asNumber(), 0.43, 1e-4);
    EXPECT_EQ(setting("qualityLevel"), 4);
    EXPECT_EQ(setting("targetFrameRate"), 50);
}

// Opening the options marks the stored choice of every setting, and before one is stored the
// choice in force: the engine's quality level, no shadows, the "60" cap, the language placed in
// the scene, the default look speed, horror effects off.
TEST_F(FrontEnd, TheOptionsOpenOnTheChoiceOfEverySetting) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, int>> stored;
        Strings shown;  // of `marks`, under OptionsView/
    };
    const Strings marks = {"Quality/LOWON",      "Quality/MediumON",
                           "Quality/HIGHON",     "Quality/ULTRAON",
                           "Shadows/ShadowsON",  "Shadows/ShadowsOFF",
                           "FrameRate/FPSON30",  "FrameRate/FPSON60",
                           "Labels/RU",          "Labels/EN",
                           "Labels/PT",          "Sensitivity/DefON",
                           "Sensitivity/LowON",  "Sensitivity/MediumON",
                           "Sensitivity/HighON", "Horror/OnMark",
                           "Horror/OffMark"};
    const Case cases[] = {
        {"nothing stored",
         {},
         {"Quality/ULTRAON", "Shadows/ShadowsOFF", "FrameRate/FPSON60", "Labels/EN",
          "Sensitivity/DefON", "Horror/OffMark"}},
        {"every choice stored",
         {{"seting", 3}, {"shadow", 1}, {"FPS", 1}, {"NewLeng", 1}, {"Sen", 2}, {"CameraHoror", 1}},
         {"Quality/MediumON", "Shadows/ShadowsON", "FrameRate/FPSON30", "Labels/RU",
          "Sensitivity/MediumON", "Horror/OnMark"}},
        {"the other choices stored",
         {{"seting", 4}, {"shadow", 0}, {"FPS", 2}, {"NewLeng", 3}, {"Sen", 3}, {"CameraHoror", 0}},
         {"Quality/LOWON", "Shadows/ShadowsOFF", "FrameRate/FPSON60", "Labels/PT",
          "Sensitivity/HighON", "Horror/OffMark"}},
    };
    for (const Case& c : cases) {
        fs::remove_all(dir_ / "data");
        for (const auto& [key, value] : c.stored) setPref(key, value);
        play("MainMenu", "0.5 tap-object Main/Options\n2.5 quit\n");
        EXPECT_EQ(complaints(), Strings{}) << c.name;
        Strings shown;
        for (const std::string& m : marks)
            if (active("OptionsView/" + m)) shown.push_back(m);
        EXPECT_EQ(shown, c.shown) << c.name;
    }
    // Each language's group carries the bright mark under its own button.
    for (const char* mark : {"RU/RussianON", "EN/EnglishON", "PT/PortugueseON"})
        EXPECT_NE(objectAt(dump, std::string("OptionsView/Labels/") + mark), nullptr) << mark;
}

}  // namespace
