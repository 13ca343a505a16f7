// The collecting games: pages reveal the way out once per count, the figure jumps to each of
// its points with equal chance, cube pieces change the cube, artefacts are taken only from
// closer than 10 m and bring the monster out.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InteractionTest.h"
#include "interaction/Collectibles.h"
#include "interaction/CubLevelCounter.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

using namespace engine;
using interactiontest::InteractionTest;

namespace {

// Wires the collecting components by hand, then takes items through their own pick-up calls and
// checks the objects, sounds and counters that follow. Counts live in static members shared by
// item and watcher, so they outlast a scene and each test has to set them or let a starting
// component do it. Holders that read their references on waking are built inactive, wired, and
// only then switched on. Changes made by a watcher are read after a tick.
class Collecting : public InteractionTest {
protected:
    Collecting() : InteractionTest(7) {}
    static bool on(const Ref<GameObject>& go) { return go->activeSelf(); }
};

TEST_F(Collecting, PagesLightTheirIndicatorsMoveTheFigureAndOpenTheExitOncePerCount) {
    GameObject* go = object("Pages", false);
    auto* pages = go->AddComponent<SlenderZP>();
    // Pointers to the numbered fields let the loops below fill and check the six pairs by index.
    std::vector<Ref<GameObject>*> offs = {&pages->ZapOFF1, &pages->ZapOFF2, &pages->ZapOFF3,
                                          &pages->ZapOFF4, &pages->ZapOFF5, &pages->ZapOFF6};
    std::vector<Ref<GameObject>*> ons = {&pages->ZapON1, &pages->ZapON2, &pages->ZapON3,
                                         &pages->ZapON4, &pages->ZapON5, &pages->ZapON6};
    for (size_t i = 0; i < 6; ++i) {
        *offs[i] = object("Off" + std::to_string(i + 1));
        *ons[i] = object("On" + std::to_string(i + 1), false);
    }
    // Both figures begin in the opposite of the expected state, so the checks after the first tick
    // prove that the start itself sets them.
    pages->SlenderMan1 = object("Figure1", false);
    pages->SlenderMan2 = object("Figure2");
    pages->LevelWin = object("LevelWin", false);
    pages->CarON = object("Car", false);
    pages->Exite = object("Exit");
    auto* exitAnim = pages->Exite->AddComponent<Animation>();
    // The test keeps ownership of the clip and hands over a plain pointer, so `opening` has to
    // live as long as the door may play it.
    auto opening = std::make_unique<AnimationClip>();
    opening->name = "Open";
    opening->length = 2;
    pages->DoorOpen = opening.get();
    auto clip = AudioClip::Create("page", 2205, 1, 22050);
    std::vector<SlenderPage*> lying;
    for (int i = 0; i < 6; ++i) {
        auto* p = object("Page" + std::to_string(i + 1))->AddComponent<SlenderPage>();
        p->ZP = p->gameObject();
        p->touchSound = clip.get();
        p->Sound = p->gameObject()->AddComponent<AudioSource>();
        p->Sound->playOnAwake = false;
        lying.push_back(p);
    }
    go->SetActive(true);
    rt.tick();
    // Six pages start from a count of 7, so the first page brings it to 6 and the last to 1.
    EXPECT_EQ(SlenderZP::mainCount, 7);
    EXPECT_TRUE(on(pages->SlenderMan1));
    EXPECT_FALSE(on(pages->SlenderMan2));

    for (int taken = 1; taken <= 5; ++taken) {
        lying[size_t(taken - 1)]->Picap();
        rt.tick();
        EXPECT_FALSE(on(lying[size_t(taken - 1)]->ZP));
        // The indicators fill from the first upwards: after two pages, 1 and 2 show their "on"
        // object and 3 to 6 still show "off".
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(on(*ons[size_t(i)]), i < taken) << "indicator " << i + 1;
            EXPECT_EQ(on(*offs[size_t(i)]), i >= taken) << "indicator " << i + 1;
        }
        // The figures swap with the fourth page: the first stands for one to three pages, the
        // second from four on.
        EXPECT_EQ(on(pages->SlenderMan2), taken >= 4) << "after " << taken << " pages";
        EXPECT_EQ(on(pages->SlenderMan1), taken < 4);
    }
    EXPECT_FALSE(on(pages->LevelWin));
    lying[5]->Picap();
    rt.tick();
    EXPECT_TRUE(on(pages->LevelWin));
    EXPECT_TRUE(exitAnim->IsPlaying("Open"));
    // The two checks fall 0.95 s and 1.05 s after the last page was handled, which pins the car's
    // delay to about one second, well inside the 2 s door clip.
    rt.runFor(0.95);
    EXPECT_FALSE(on(pages->CarON));
    rt.runFor(0.1);
    EXPECT_TRUE(on(pages->CarON));

    // A count met again does nothing the second time.
    pages->ZapON1->SetActive(false);
    // 6 is the count that lit the first indicator. With that indicator switched off by hand,
    // handling the count a second time would light it again.
    SlenderZP::mainCount = 6;
    rt.tick();
    EXPECT_FALSE(on(pages->ZapON1));
}

TEST_F(Collecting, TheFigureVisitsEachPointWithEqualChance) {
    std::map<std::string, Vector3> where;
    // Point n stands at x = n and carries the tag "Point" + n, so a position, a number and a tag
    // can be checked against each other.
    for (int n = 1; n <= 6; ++n) {
        GameObject* point = object("Point" + std::to_string(n));
        point->setTag("Point" + std::to_string(n));
        point->transform()->setPosition({float(n), 0, 0});
    }
    auto* figure = object("Figure")->AddComponent<Slender>();
    rt.runFor(0.03);  // the first physics step
    EXPECT_EQ(figure->coolDown, 20) << "a cool-down of 0 means 20 s";
    const std::string first = figure->teg;
    EXPECT_FALSE(first.empty()) << "the first jump comes at once";
    // This ends about 19.83 s after the start, just short of the 20 s cool-down, so the point must
    // be unchanged.
    rt.runFor(19.8);
    EXPECT_EQ(figure->teg, first);

    // Without a cool-down it jumps every step: count where 6,000 jumps land.
    figure->coolDown = 0.001f;
    std::map<std::string, int> visits;
    int repeats = 0;
    std::string last;
    for (int i = 0; i < 6000; ++i) {
        // Clearing the timer and calling the step directly makes each pass one jump, without
        // running 6,000 engine steps.
        figure->attackTimer = 0;
        figure->FixedUpdate();
        // The drawn number has to match the place reached. A wrong position would make the counts
        // by tag meaningless, hence the assert.
        ASSERT_EQ(figure->transform()->position().x, float(figure->rand));
        ++visits[figure->teg];
        // The first jump has none before it, so 5,999 pairs are compared. At a chance of 1/6 about
        // 1,000 of them repeat.
        repeats += figure->teg == last;
        last = figure->teg;
    }
    // The map holds only tags that were visited, so a point never reached would escape the loop
    // below without this check.
    ASSERT_EQ(visits.size(), 6u);
    // 1,000 expected each; the standard deviation is about 29.
    for (auto& [tag, count] : visits) EXPECT_NEAR(count, 1000, 150) << tag;
    // 150 is about five standard deviations, wide enough for chance and narrow enough to catch a
    // rule that avoids repeats, which would give 0.
    EXPECT_NEAR(repeats, 1000, 150) << "the same point twice in a row is as likely as any other";
}

TEST_F(Collecting, CubePiecesChangeTheCubeAndLowerThePuzzlesCount) {
    CubLevelCounter::mainCount = 3;  // what the cube puzzle sets as it starts
    Ref<GameObject> cub02 = object("Cub02"), cub01 = object("Cub01", false),
                    cub0 = object("Cub0", false);
    std::vector<ZPPicap*> pieces;
    for (int i = 0; i < 3; ++i) {
        auto* p = object("Piece" + std::to_string(i + 1))->AddComponent<ZPPicap>();
        p->ZP = p->gameObject();
        p->Cub02 = cub02;
        p->Cub01 = cub01;
        p->Cub0 = cub0;
        pieces.push_back(p);
    }
    // The static count may hold a value from earlier pieces. From 0, the three pieces bring it to
    // 3 as they start.
    ZPPicap::Count = 0;
    rt.tick();
    EXPECT_EQ(ZPPicap::Count, 3);
    LogCapture quiet;  // no sound wired
    struct Step {
        bool cub02, cub01, cub0;
    };
    // The first piece swaps Cub02 for Cub01 and the second Cub01 for Cub0; the third leaves the
    // cube as it is and only lowers the counts.
    const Step after[] = {{false, true, false}, {false, false, true}, {false, false, true}};
    for (int i = 0; i < 3; ++i) {
        pieces[size_t(i)]->Picap();
        EXPECT_EQ(ZPPicap::Count, 2 - i);
        // Both counters go 2, 1, 0 in step, although the pieces hold no reference to the puzzle's
        // counter.
        EXPECT_EQ(CubLevelCounter::mainCount, 2 - i);
        EXPECT_EQ(on(cub02), after[i].cub02) << "after piece " << i + 1;
        EXPECT_EQ(on(cub01), after[i].cub01) << "after piece " << i + 1;
        EXPECT_EQ(on(cub0), after[i].cub0) << "after piece " << i + 1;
        EXPECT_FALSE(on(pieces[size_t(i)]->ZP));
    }
}

// Adds a running watcher with its monster, two places and a shared sound source. The player and
// the exit are created but assigned to no field here; the tests follow the exit by its name.
class Artefacts : public Collecting {
protected:
    Artefacts() {
        player = object("Main Player");
        watcher = object("Counter", false)->AddComponent<ArtefactCounter>();
        watcher->monster = object("Monster");
        watcher->monsterStartPlace = object("Lair")->transform();
        watcher->monsterStartPlace->setPosition({0, 0, -50});
        watcher->monsterPlace = object("Hall")->transform();
        watcher->monsterPlace->setPosition({0, 0, 20});
        watcher->audioEnter = object("Voice")->AddComponent<AudioSource>();
        watcher->audioEnter->playOnAwake = false;
        watcher->finalSound = finale.get();
        object("Exit");
        watcher->gameObject()->SetActive(true);
        rt.tick();
    }
    // The watcher locks and hides the cursor through static input state, which would otherwise
    // carry over into the next test.
    ~Artefacts() override { Input::reset(); }
    // Puts an artefact on the x axis, `metres` from the origin where the player was left. It
    // shares the watcher's sound source, so that source's clip tells whether the pick-up sound was
    // chosen.
    ArtefactPicker* artefact(const std::string& name, float metres) {
        GameObject* go = object(name);
        go->transform()->setPosition({metres, 0, 0});
        auto* a = go->AddComponent<ArtefactPicker>();
        a->thisObject = go;
        a->audioEnter = watcher->audioEnter;
        a->pickSound = pick.get();
        return a;
    }
    std::unique_ptr<AudioClip> pick = AudioClip::Create("pick", 2205, 1, 22050);
    std::unique_ptr<AudioClip> finale = AudioClip::Create("finale", 2205, 1, 22050);
    GameObject* player = nullptr;
    ArtefactCounter* watcher = nullptr;
};

TEST_F(Artefacts, OnlyAnArtefactCloserThanTenMetresIsTaken) {
    struct Case {
        float metres;
        bool taken;
    };
    // The middle case sits exactly on the limit and is refused, so the comparison has to be a
    // strict "less than".
    for (Case c : {Case{9.99f, true}, Case{10, false}, Case{10.5f, false}}) {
        SCOPED_TRACE(c.metres);
        ArtefactCounter::mainCount = 5;
        ArtefactPicker* a = artefact("Artefact", c.metres);
        a->OnPointerClick();
        rt.tick();
        EXPECT_EQ(GameObject::Find("Artefact") == nullptr, c.taken);
        EXPECT_EQ(ArtefactCounter::mainCount, c.taken ? 4 : 5);
        EXPECT_EQ(watcher->audioEnter->clip.get(), c.taken ? pick.get() : nullptr);
        // A refused artefact is still in the scene and would be found by name in the next case;
        // the clip is cleared for the same reason.
        if (GameObject* left = GameObject::Find("Artefact")) DestroyImmediate(left);
        watcher->audioEnter->clip = nullptr;
    }
}

TEST_F(Artefacts, TheFirstBringsTheMonsterOutTheLastOpensTheExitAndARestartHidesItAgain) {
    // These hold from the watcher's start alone, before an artefact is touched: the monster is
    // hidden and already moved to its lair.
    EXPECT_EQ(Input::lockState(), CursorLockMode::Locked);
    EXPECT_FALSE(Input::cursorVisible());
    EXPECT_FALSE(on(watcher->monster));
    EXPECT_EQ(watcher->monster->transform()->position(), Vector3(0, 0, -50));

    artefact("A1", 2)->OnPointerClick();
    rt.tick();
    EXPECT_TRUE(on(watcher->monster));
    EXPECT_EQ(watcher->monster->transform()->position(), Vector3(0, 0, 20));
    // Three more leave the count at 1, and the exit must still be there: only the fifth removes
    // it.
    for (int i = 2; i <= 4; ++i) artefact("A" + std::to_string(i), 2)->OnPointerClick();
    rt.tick();
    EXPECT_NE(GameObject::Find("Exit"), nullptr);
    artefact("A5", 2)->OnPointerClick();
    rt.tick();
    EXPECT_EQ(GameObject::Find("Exit"), nullptr);
    EXPECT_EQ(watcher->audioEnter->clip.get(), finale.get());
    EXPECT_TRUE(watcher->audioEnter->isPlaying());

    // The level again: a new watcher starts from five with the monster away.
    auto* again = object("Again", false)->AddComponent<ArtefactCounter>();
    again->monster = watcher->monster;
    // The old watcher goes before the new one wakes, so the two never run together. The monster is
    // a separate object and survives, still out from the first round.
    DestroyImmediate(watcher->gameObject());
    again->gameObject()->SetActive(true);
    rt.tick();
    EXPECT_EQ(ArtefactCounter::mainCount, 5);
    EXPECT_FALSE(on(again->monster));
}

}  // namespace
