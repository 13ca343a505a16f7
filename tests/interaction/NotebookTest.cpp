// The notebook: its sections, the note and board pages, pinned notes coming back from the
// stored keys after a restart, drawings full screen and back, and notes read in the level.
#include <memory>
#include <string>
#include <vector>

#include "InteractionTest.h"
#include "camera/CameraFoto.h"
#include "interaction/LevelNotes.h"
#include "interaction/Notebook.h"
#include "interaction/PinnedNotes.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

using namespace engine;
using interactiontest::InteractionTest;

namespace {

// Fixture for the notebook tests. It starts and ends with the preferences emptied, so stored notes
// do not pass from one test to the next, and it logs started sounds as text that a test compares
// as a whole list.
class Notebook : public InteractionTest {
protected:
    Notebook() {
        PlayerPrefs::DeleteAll();
        // The listener captures this fixture, so its token is kept for the destructor to remove
        // it.
        sounds = observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float volume) {
                played.push_back(clip + "@" + std::to_string(volume).substr(0, 3));
            });
    }
    ~Notebook() override {
        observe::soundStarted().remove(sounds);
        // A failed ASSERT leaves a test before its own close, so the store is closed here as well.
        PlayerPrefs::close();
        PlayerPrefs::DeleteAll();
    }

    // Gives each of the component's page fields a fresh object named after it (shown), its
    // sounds the page sound and its source one of its own.
    template <class C>
    C* component(const std::string& name) {
        // The object starts inactive and is returned that way. The caller switches it on after
        // adjusting the fields, so the component becomes active with its pages already in place.
        GameObject* go = object(name, false);
        C* c = go->template AddComponent<C>();
        auto* source = go->template AddComponent<AudioSource>();
        source->playOnAwake = false;
        // Fields are found by reflection. Comparing the ops pointer identifies the field's type,
        // which is what makes each cast below valid; fields of other types are left alone.
        for (const FieldInfo* f : C::staticType().allFields()) {
            void* at = f->address(c);
            if (f->ops == &FieldTraits<Page>::ops) *static_cast<Page*>(at) = object(f->name);
            if (f->ops == &FieldTraits<Ref<AudioClip>>::ops)
                *static_cast<Ref<AudioClip>*>(at) = page.get();
            if (f->ops == &FieldTraits<Ref<AudioSource>>::ops)
                *static_cast<Ref<AudioSource>*>(at) = source;
        }
        return c;
    }
    // Returns the names in the order of the argument list, not the order of showing. Each page
    // must be set, because it is dereferenced without a check.
    static std::vector<std::string> shown(std::initializer_list<const Page*> pages) {
        std::vector<std::string> out;
        for (const Page* p : pages)
            if ((*p)->activeSelf()) out.push_back((*p)->name());
        return out;
    }

    // The fixture owns the clips and the components only get their pointers. The names differ so
    // that the sound log tells which clip was played.
    std::unique_ptr<AudioClip> tap = AudioClip::Create("tap", 2205, 1, 22050);
    std::unique_ptr<AudioClip> page = AudioClip::Create("page", 2205, 1, 22050);
    std::unique_ptr<AudioClip> option = AudioClip::Create("option", 2205, 1, 22050);
    std::vector<std::string> played;
    int sounds = 0;
};

using Strings = std::vector<std::string>;

TEST_F(Notebook, TheFirstPageLeadsToOneSectionAtATimeWithItsSound) {
    auto* book = component<BlocnotNGUI>("Book");
    book->touchSound1 = tap.get();
    book->touchSound2 = option.get();
    // Hidden beforehand, so that only SetMainMenu can make the last check pass.
    book->MainMenu->SetActive(false);
    book->gameObject()->SetActive(true);
    rt.tick();
    // Reads the pages afresh at each call, so the same lambda serves before and after each step.
    auto sections = [&] {
        return shown({&book->Menu, &book->Zametki, &book->Rasledovanie, &book->Options});
    };
    EXPECT_EQ(sections(), Strings{"Menu"});

    struct Case {
        const char* op;
        Strings shown;
        const char* sound;
    };
    // The steps share one book and build on each other: SetHigh is expected to leave Options open
    // only because GetOptions ran just before it.
    for (Case c :
         {Case{"GetZametki", {"Zametki"}, "page@1.0"},
          Case{"GetRasledovanie", {"Rasledovanie"}, "page@1.0"},
          Case{"GetOptions", {"Options"}, "page@1.0"}, Case{"SetHigh", {"Options"}, "option@1.0"},
          Case{"BackMenu", {"Menu"}, "tap@1.0"}}) {
        SCOPED_TRACE(c.op);
        // Emptied for each step, so the comparison also fails if a step plays a second sound.
        played.clear();
        book->gameObject()->SendMessage(c.op);
        EXPECT_EQ(sections(), c.shown);
        EXPECT_EQ(played, Strings{c.sound});
    }
    EXPECT_FALSE(book->Risunki->activeSelf()) << "the board opens on its pages, not a drawing";
    book->SetMainMenu();
    EXPECT_TRUE(book->MainMenu->activeSelf());
}

TEST_F(Notebook, EachPageButtonShowsItsPageAloneAndAnUnknownPageIsOnlyAWarning) {
    auto* notes = component<NGUInotes>("Notes");
    notes->gameObject()->SetActive(true);
    rt.tick();
    // Holds pointers to the fields, so each later call sees the current state of the pages.
    const std::initializer_list<const Page*> all = {&notes->ZamOK1, &notes->ZamOK2, &notes->ZamOK3,
                                                    &notes->ZamOK4, &notes->ZamOK5, &notes->ZamOK6,
                                                    &notes->ZamOK7};
    EXPECT_EQ(shown(all), Strings{}) << "the notes section opens with no page";
    for (int n = 1; n <= 7; ++n) {
        notes->gameObject()->SendMessage("Z" + std::to_string(n));
        EXPECT_EQ(shown(all), Strings{"ZamOK" + std::to_string(n)});
    }
    // Capturing starts after the valid presses, so the list below holds only the warnings for the
    // two bad numbers.
    LogCapture log;
    // 0 and 8 are the nearest numbers outside 1..7, one on each side.
    for (int n : {0, 8}) notes->ShowPage(n);
    EXPECT_EQ(log.texts(LogLevel::Warning), (Strings{"Notes: NGUInotes has no page 0 (1..7)",
                                                     "Notes: NGUInotes has no page 8 (1..7)"}));
    // Page 7 is left from the end of the loop. It must survive both calls, so a bad number has to
    // be refused before the open page is hidden.
    EXPECT_EQ(shown(all), Strings{"ZamOK7"});
}

TEST_F(Notebook, NotesPinnedOnTheBoardComeBackFromTheStoredKeysAfterARestart) {
    engine::testing::TempDir data("lowlight-notebook");
    ASSERT_TRUE(PlayerPrefs::open(data.path()));
    // The first drawing is picked up, a photographing spot stores note 4.
    object("Drawings")->AddComponent<PicapRisunki>()->Risunok1();
    auto* spot = object("Spot")->AddComponent<CameraFoto>();
    // The spot holds the stored key itself rather than a number; key 4 is the one that later
    // brings up Zapiska4.
    spot->Zapiska = PinnedNoteKeys::key(4);
    LogCapture quiet;  // the spot's own objects are not part of this test
    spot->Open();
    PlayerPrefs::close();  // the game ends

    // Opens the same directory again. The board is created only after this, so what it shows can
    // only come from the stored keys.
    ASSERT_TRUE(PlayerPrefs::open(data.path()));
    auto* board = component<NGUIRasledovDD>("Board");
    board->gameObject()->SetActive(true);
    rt.tick();
    const std::initializer_list<const Page*> notes = {&board->Zapiska1, &board->Zapiska2,
                                                      &board->Zapiska3, &board->Zapiska4,
                                                      &board->Zapiska5, &board->Zapiska6};
    // component() made the six notes shown, so an empty list means that the board hid them as it
    // opened.
    EXPECT_EQ(shown(notes), Strings{});
    EXPECT_EQ(shown({&board->ZamOK1, &board->ZamOK2, &board->ZamOK3, &board->ZamOK4}),
              Strings{"ZamOK3"})
        << "page 3 keeps what the level data gave it";
    // The pinned notes belong to page 3: note 1 comes from the drawing and note 4 from the spot,
    // and the other four stay hidden.
    board->gameObject()->SendMessage("Z3");
    EXPECT_EQ(shown(notes), (Strings{"Zapiska1", "Zapiska4"}));
    // Leaving for page 5 and returning must give the same two notes, so showing them does not use
    // up the stored keys.
    board->gameObject()->SendMessage("Z5");
    board->gameObject()->SendMessage("Z3");
    EXPECT_EQ(shown(notes), (Strings{"Zapiska1", "Zapiska4"}));

    // A new story forgets them.
    object("NewStory")->AddComponent<ZapiskiOFF>();
    // The component does its work once the runtime runs, so a frame has to pass before the keys
    // are read.
    rt.tick();
    for (int k = 1; k <= PinnedNoteKeys::kCount; ++k) {
        // The keys still exist but no longer count as found: the reset stores a value instead of
        // deleting them.
        EXPECT_TRUE(PlayerPrefs::HasKey(PinnedNoteKeys::key(k)));
        EXPECT_FALSE(PinnedNoteKeys::found(k));
    }
    // The temporary directory object ends with this body, before the fixture's destructor runs, so
    // the store is closed while it still exists.
    PlayerPrefs::close();
}

TEST_F(Notebook, BackFromADrawingTheBoardShowsThePageThatWasOpen) {
    auto* board = component<NGUIRasledovDD>("Board");
    board->RisunokMenu->SetActive(false);
    board->gameObject()->SetActive(true);
    auto* close = object("Close")->AddComponent<CloseRis>();
    // Both components point at the same two objects, so closing the drawing undoes exactly what
    // the board switched.
    close->Rasledovanie = board->Rasledovanie;
    close->RisunokMenu = board->RisunokMenu;
    rt.tick();
    // Page 2 is used because it is not the first: a board that merely fell back to its first page
    // would fail the check after closing.
    board->gameObject()->SendMessage("Z2");
    board->gameObject()->SendMessage("RIS5");
    EXPECT_TRUE(board->RisunokMenu->activeSelf());
    EXPECT_FALSE(board->Rasledovanie->activeSelf());
    EXPECT_EQ(shown({&board->Risunok1, &board->Risunok2, &board->Risunok3, &board->Risunok4,
                     &board->Risunok5, &board->Risunok6}),
              Strings{"Risunok5"});
    close->TouchP();
    EXPECT_TRUE(board->Rasledovanie->activeSelf());
    EXPECT_FALSE(board->RisunokMenu->activeSelf());
    EXPECT_EQ(shown({&board->ZamOK1, &board->ZamOK2, &board->ZamOK3}), Strings{"ZamOK2"});

    LogCapture log;
    // The number is checked before the switch to full screen, so the board stays visible after the
    // warning.
    board->ShowDrawing(7);
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{"Board: NGUIRasledovDD has no page 7 (1..6)"});
    EXPECT_TRUE(board->Rasledovanie->activeSelf()) << "nothing changes";
}

TEST_F(Notebook, ANoteReadInTheLevelCannotBeTappedUntilItIsPutDown) {
    GameObject* note = object("Note");
    auto* collider = note->AddComponent<BoxCollider>();
    auto* reading = note->AddComponent<ZapiskaLevel>();
    // The note object carries the collider, the reading component and the source, while the text
    // is a separate object that starts hidden.
    reading->ZAPOBJ = note;
    reading->Zapiska = object("Text", false);
    reading->Source = note->AddComponent<AudioSource>();
    reading->Source->playOnAwake = false;
    reading->openSound = page.get();
    reading->closeSound = tap.get();
    reading->Picap();
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(reading->Zapiska->activeSelf());
    reading->closePicap();
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(reading->Zapiska->activeSelf());
    // One list proves the order as well as the volume: the opening sound first, then the closing
    // one, both at 0.6.
    EXPECT_EQ(played, (Strings{"page@0.6", "tap@0.6"}));
}

}  // namespace
