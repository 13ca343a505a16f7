// The story's timetables: each component's switches, clips and sounds at the times its steps
// add up to, with nothing else changing (StoryTest.h gives the timeline notation).
#include "story/StoryTest.h"

using namespace engine;
using namespace storytest;

namespace {

// One row of the table. Apart from the name, the strings go to the StoryTest helpers unchanged, so
// a new timetable needs only a new row and no new test code.
struct TimetableCase {
    // Becomes the last part of the test's name through the lambda at the end of the suite.
    // GoogleTest takes only letters, digits and underscores there, and two rows may not share a
    // name.
    const char* name;
    // The registered type name that setUp looks up. It may repeat: TelefonPicap has one row for
    // Picap and another for Liza2.
    const char* type;
    // Tokens without times, since setUp puts the "0 " in front itself. They are applied before the
    // first snapshot, so they never show up as events. An object not named here starts inactive,
    // which means a row expecting "Trup-" has to list "Trup+" first.
    const char* initially;  // start states
    // Each call is sent after its frame has been recorded, so a switch it makes at 0 is noted one
    // frame later, at about 0.017 s. That is still inside the tolerance.
    const char* calls;      // operations called, with their times; none: it runs when it starts
    // Times count from the start, not from the previous step. The latest time must come last,
    // because the length of the run is read from the last event, and the string must hold at least
    // one event. Order within one time does not matter, but repeats count: ScareFlicker lists
    // "Camera1-" three times and needs three recorded ones.
    const char* expected;
    // Pasted into the component's JSON right after the wired fields, hence the leading comma in a
    // value such as `, "PauseOBJ": 2.5`.
    const char* extra = "";  // further level-data fields
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TimetableCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimetableCase& c, std::ostream* os) {
    *os << c.type;
}

// WithParamInterface adds GetParam() without bringing in a second ::testing::Test base, which
// TestWithParam would do next to StoryTest. Each row gets a fixture of its own, so `recorded`
// starts empty every time.
class Timetables : public StoryTest, public ::testing::WithParamInterface<TimetableCase> {};

TEST_P(Timetables, SwitchAtTheTimesTheirStepsAddUpTo) {
    const TimetableCase& c = GetParam();
    // Leaves "run" inactive, so the component's timetable starts only when play switches it on.
    // The story's scenes stay in the build list by default, which IntroPages needs to reach
    // LoadLevel3.
    setUp(c.type, c.initially, c.extra);
    // Created between setUp and play, so it exists for the whole stretch being played.
    LogCapture log;
    // Parsed before playing because the last event decides how long to play.
    const Timeline expected = parseTimeline(c.expected);
    // The extra second lets a late last event still be recorded and exposes unwanted ones just
    // after it. IntroCall ends at 38.5, so it plays to 39.5.
    play(expected.back().at + 1, c.calls);
    // Fails on a missing event as well as on an extra one. Each may be off by 2.5 frames, about
    // 0.042 s, which is well below the 0.1 s between the last two steps of LampAndScream.
    EXPECT_TRUE(sameTimeline(expected, recorded));
    // Comparing with an empty list, not just a count, makes a failure print the messages
    // themselves.
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{});
    EXPECT_EQ(log.texts(LogLevel::Error), Strings{});
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Story, Timetables, ::testing::Values(
    TimetableCase{"IntroCall", "TelefonRazgovorIntro", "", "",
        "0 Zvonok+ | 3.5 Intro01+ | 7.5 Intro01- Intro02+ | 12.5 Intro02- Intro03+ |"
        "19.5 Intro03- Intro04+ | 29.5 Intro04- Intro05+ | 33.5 Intro05- Intro06+ |"
        "38.5 Intro06- Zvonok2+"},
    // The camcorder and the batteries 90.6 s after the start; the pause button only then.
    TimetableCase{"AnsweredCall", "TelefonOtvet", "CameraOFF+", "",
        "0 Pause#- | 3 TextOpen> | 3.5 Label1+ | 10.5 Label1- Label2+ | 16.5 Label2- Label3+ |"
        "21.2 Label3- Label4+ | 29.2 Label4- Label5+ | 40.2 Label5- Label6+ |"
        "47.1 Label6- Label7+ | 54.6 Label7- Label8+ | 68.6 Label8- Label9+ |"
        "76.6 Label9- Label10+ | 82.6 Label10- Label11+ |"
        "90.6 Label11- TextClose> Pause#+ CameraOFF- CameraON+ Batt1+ Batt2+ OFFTelefon+"
        "     CameraPoisk+ Zadanie+"},
    // The phone left the pause button untouchable; ENDGame 73 s after the start.
    TimetableCase{"LastLevelCall", "TelefonRazgovorL11", "SaundOFF+ Pause#-", "",
        "3 TextOpen> | 3.5 Label1+ | 7.5 Label1- Label2+ | 15.5 Label2- Label3+ |"
        "21 Label3- Label4+ | 28 Label4- Label5+ | 35 Label5- Label6+ | 40 Label6- Label7+ |"
        "45 Label7- Label8+ | 52 Label8- Label9+ | 55.5 Label9- Label10+ |"
        "62.5 Label10- Label11+ | 65 Label11- Label12+ |"
        "72 SaundOFF- SaundON+ Label12- Anfriz+ SaundENDTelefon+ | 73 ENDGame+ Pause#+ TextClose>"},
    TimetableCase{"LevelOpening", "TextStart", "", "",
        "0 Pause#- | 0.8 TextOpen> TextLebel1+ | 6.3 TextLebel1- TextLabel2+ | 8.3 Telefon+ |"
        "12.3 TextLabel2- TextLabel3+ | 16.5 TextLabel3- UnFreez+ TextClose> |"
        "17.5 StartLogo+ Pause#+"},
    TimetableCase{"IntroPages", "TextIntroPlay", "", "",
        "0 Text1+ | 14 Text1- Text2+ | 28 Text2- Text3+ | 39 Text3- Text4+ | 61 Text4- |"
        "67 scene=LoadLevel3"},
    TimetableCase{"LevelFour", "IIL4", "", "",
        "0 Pause#- TextOpen> | 1 Text1+ | 6 Text1- Text2+ | 19.5 Text2- Text3+ |"
        "29.1 Text3- Text4+ | 42.3 Text4- Text5+ | 52.8 Text5- Text6+ | 66.1 Text6- Text7+ |"
        "78.4 Text7- Text8+ | 94.9 Text8- Text9+ | 105.9 Text9- TextClose> Pause#+"},
    TimetableCase{"LevelSix", "IIL6", "Max1+ Alma1+", "",
        "0 Pause#- TextOpen> | 1 Text1+ | 9 Text1- Text2+ | 17 Text2- Text3+ |"
        "24 Text3- Text4+ | 37.5 Text4- Text5+ | 39.5 Max1- Smert+ Max2+ |"
        "43.5 Text5- Alma1- | 44 Alma2+ | 44.2 Text6+ | 59.2 Text6- TextClose> Pause#+"},
    TimetableCase{"RingBuildUp", "TimerTelefon", "TelefonOFF+", "",
        "10 Shagi+ | 45 Boom+ StrashniyZvuk+ | 50 TelefonOFF- TelefonON+ | 55 PicapTelefon+"},
    TimetableCase{"PhonePickedUp", "TelefonPicap", "TelefonObject+ DoorClose+", "0 Picap",
        "0 TelefonObject- PicapSaund! | 1 TelefonCnopca+ DoorOpen+ DoorClose-"},
    TimetableCase{"ScareFlicker", "TelefonPicap", "Horror1+", "0 Liza2",
        "0 Camera1- Camera2- SaundGHUM+ Ispug+ | 0.15 Camera1+ Camera2+ SaundGHUM- Ispug- |"
        "0.3 Camera1- Camera2- SaundGHUM+ Ispug+ | 0.45 Camera1+ Camera2+ SaundGHUM- Ispug- |"
        "0.8 Camera1- Camera2- SaundGHUM+ Ispug+ |"
        "1.3 Camera1+ Camera2+ SaundGHUM- Ispug- Horror1- SaundPlay!"},
    TimetableCase{"CutToTheOtherCharacter", "SinemaScrept",
        "VideoCamera+ PlayerCamera- PlayerCamera1- PlayerCamera2-", "0 StartScen",
        "0 VideoCamera- MaxScen+ | 10.5 MaxScen- TextScen+ PlayerCamera+ PlayerCamera1+ PlayerCamera2+"},
    TimetableCase{"PhotoIntro", "WimLevelIntro", "Photo+ Tady+ Alma+", "0 StartIntro",
        "0.5 DoorClose+ Photo- PhotoDell+ Sinema+ | 2 StartText+ | 109 ENDGame+ Tady- Alma-"},
    TimetableCase{"LevelSixDialogue", "StartIntroL6", "", "",
        "0 Pause#- Camera#- PlayerCamera- PlayerCamera1- StartDialog+ TargetM1+ Alma+ Max+ Max2+ |"
        "0.5 TargetCamera+"},
    // The pause button is gone for 17.7 s; the chapter title 2 s after the view is back.
    TimetableCase{"LevelSixIntro", "StartLevel6", "CameraVR+ Pause+ Max+ CamIntro+", "",
        "0 CameraVR- Pause- PlayerCamera- NGUICamera- PlayerCameraWeapon- |"
        "17.7 Max- CamIntro- Pause+ CameraVR+ TargetM1+ PlayerCamera+ NGUICamera+ PlayerCameraWeapon+ |"
        "19.7 Glava+"},
    TimetableCase{"LevelSixCameraMove", "Level6IntroWIn", "", "", "10 CameraOpen> | 13.2 ENDLevel+"},
    TimetableCase{"BodyFalls", "AnimatorStart", "Trup+", "", "0 Trup@ playSound! | 2.5 Trup-",
        R"(, "PauseOBJ": 2.5)"},
    TimetableCase{"MobilePhoneHungUpTwice", "TelefonUpravlenie",
        "TelefonZvonokAnimation+ Otvet+ Polojit+ TelefonText+", "0 Brake | 5 Brake",
        "0 PolojitSound! TelefonZvonokAnimation- Otvet- Polojit- TelefonText- SpriteBGNizBloc> |"
        "0.5 Zamok+ | 3.5 Zamok- SpriteBGNizUnloc> | 4 TelefonZvonokAnimation+ Otvet+ Polojit+ |"
        "4.3 TelefonText+ |"
        "5 PolojitSound! TelefonZvonokAnimation- Otvet- Polojit- TelefonText- SpriteBGNizBloc> |"
        "5.5 Zamok+ | 8.5 Zamok- SpriteBGNizUnloc> | 9 TelefonZvonokAnimation+ Otvet+ Polojit+ |"
        "9.3 TelefonText+"},
    TimetableCase{"Gramophone", "GramafonL3", "Saund1S+", "", "0 Saund1S- Saund2S+ | 17.5 Saund1S+ Saund2S-"},
    TimetableCase{"LampAndScream", "ElenaKrik", "ElenaOFF+ LampOFF+", "",
        "2 ElenaOFF- LampOFF- LampON+ | 2.1 LampOFFSaund+"},
    TimetableCase{"BurningPicture", "Scripty2L5", "CubeQest+ DoorClose+ KartinaEND+", "0 qest",
        "0 CubeQest- DoorClose- | 0.5 KartinaEND- KartinaGorit+"},
    TimetableCase{"LevelTwoCinematic", "DeadLevel2Sinema", "ElisStart+ LevelSaund+", "",
        "0 ElisStart- LevelSaund- Camera1- Camera2- Camera3- SinemaSatr+ | 11.5 SinemaStop+"},
    TimetableCase{"LevelTwoCinematicPickedUp", "DeadLevel2SPicap", "TriggerOBJ+ ElisStart+ LevelSaund+", "0 Picap",
        "0 TriggerOBJ- ElisStart- LevelSaund- Camera1- Camera2- Camera3- SinemaSatr+ | 11.5 SinemaStop+"},
    // The character runs off and is gone with the exit's own object.
    TimetableCase{"ExitWithEffect", "AlmaBeg", "Elis+", "", "0 Elis@ | 4 Effect+ | 5 Elis* run*"},
    TimetableCase{"ExitWithVoice", "AlmaBegv2", "Elis+", "", "0 Elis@ ElisSound! | 5 Elis* run*"},
    TimetableCase{"ExitWithSound", "AlmaL4", "Elis+", "", "0 Elis@ Saund+ | 2 Elis* run*"},
    TimetableCase{"ExitWalking", "AlmaWelkL5", "Elis+", "", "0 Elis@ | 3 Elis* run*"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
