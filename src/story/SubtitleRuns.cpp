/*
 * Drives each conversation from a constant table: a row may hide one object, show one and call one
 * member function, then holds for its wait before the next row. play walks the table inside a
 * coroutine launched from Start, so changing one wait shifts every later row by the same amount.
 * Work on more objects than a row has room for goes into a member function named in .also. The
 * designators must keep the order hide, show, also, wait, since C++ requires the order of
 * declaration.
 */
#include "story/SubtitleRuns.h"

#include "flow/DeadLevel.h"
#include "flow/FadeInOut.h"

using namespace engine;

// clang-format off
using Intro = TelefonRazgovorIntro;
// No row hides Zvonok, so this table leaves it on under the six lines. Zvonok2 comes at 3.5 + 4 +
// 5 + 7 + 10 + 4 + 5 = 38.5 s; its row has no wait, so the run ends with it.
constexpr Step<Intro> Intro::kSteps[] = {
    {.show = &Intro::Zvonok,                          .wait = 3.5f},
    {.show = &Intro::Intro01,                         .wait = 4},
    {.hide = &Intro::Intro01, .show = &Intro::Intro02, .wait = 5},
    {.hide = &Intro::Intro02, .show = &Intro::Intro03, .wait = 7},
    {.hide = &Intro::Intro03, .show = &Intro::Intro04, .wait = 10},
    {.hide = &Intro::Intro04, .show = &Intro::Intro05, .wait = 4},
    {.hide = &Intro::Intro05, .show = &Intro::Intro06, .wait = 5},
    {.hide = &Intro::Intro06, .show = &Intro::Zvonok2}};

using Otvet = TelefonOtvet;
// Label1 shows at 3.5 s, after the 3 s lead and the 0.5 s given to the opened captions. From
// Label2 on, a row hides the label that the row before it showed, so a line inserted between two
// others must take over both links or a label stays on screen.
constexpr Step<Otvet> Otvet::kSteps[] = {
    {.also = &Otvet::untouchable,                     .wait = 3},
    {.also = &Otvet::openCaptions,                    .wait = 0.5f},
    {.show = &Otvet::Label1,                          .wait = 7},
    {.hide = &Otvet::Label1,  .show = &Otvet::Label2,  .wait = 6},
    {.hide = &Otvet::Label2,  .show = &Otvet::Label3,  .wait = 4.7f},
    {.hide = &Otvet::Label3,  .show = &Otvet::Label4,  .wait = 8},
    {.hide = &Otvet::Label4,  .show = &Otvet::Label5,  .wait = 11},
    {.hide = &Otvet::Label5,  .show = &Otvet::Label6,  .wait = 6.9f},
    {.hide = &Otvet::Label6,  .show = &Otvet::Label7,  .wait = 7.5f},
    {.hide = &Otvet::Label7,  .show = &Otvet::Label8,  .wait = 14},
    {.hide = &Otvet::Label8,  .show = &Otvet::Label9,  .wait = 8},
    {.hide = &Otvet::Label9,  .show = &Otvet::Label10, .wait = 6},
    {.hide = &Otvet::Label10, .show = &Otvet::Label11, .wait = 8},
    {.hide = &Otvet::Label11, .also = &Otvet::handOver}};

using L11 = TelefonRazgovorL11;
// Label12 shows at 65 s. The row that ends it, at 72 s, already spends its .hide on SaundOFF, so
// lineDead removes the label instead.
constexpr Step<L11> L11::kSteps[] = {
    {                                                 .wait = 3},
    {.also = &L11::openCaptions,                      .wait = 0.5f},
    {.show = &L11::Label1,                            .wait = 4},
    {.hide = &L11::Label1,  .show = &L11::Label2,      .wait = 8},
    {.hide = &L11::Label2,  .show = &L11::Label3,      .wait = 5.5f},
    {.hide = &L11::Label3,  .show = &L11::Label4,      .wait = 7},
    {.hide = &L11::Label4,  .show = &L11::Label5,      .wait = 7},
    {.hide = &L11::Label5,  .show = &L11::Label6,      .wait = 5},
    {.hide = &L11::Label6,  .show = &L11::Label7,      .wait = 5},
    {.hide = &L11::Label7,  .show = &L11::Label8,      .wait = 7},
    {.hide = &L11::Label8,  .show = &L11::Label9,      .wait = 3.5f},
    {.hide = &L11::Label9,  .show = &L11::Label10,     .wait = 7},
    {.hide = &L11::Label10, .show = &L11::Label11,     .wait = 2.5f},
    {.hide = &L11::Label11, .show = &L11::Label12,     .wait = 7},
    {.hide = &L11::SaundOFF, .show = &L11::SaundON, .also = &L11::lineDead, .wait = 1},
    {.show = &L11::ENDGame, .also = &L11::closeTouchable}};

// TextLabel2 spans two rows, 2 s alone and 4 s with Telefon, so it stays from 6.3 s to 12.3 s. The
// closing is split in two: closeCaptions runs at 16.5 s with UnFreez, and touchable only at 17.5 s
// with StartLogo.
constexpr Step<TextStart> TextStart::kSteps[] = {
    {.also = &TextStart::untouchable,                                                .wait = 0.8f},
    {.show = &TextStart::TextLebel1, .also = &TextStart::openCaptions,               .wait = 5.5f},
    {.hide = &TextStart::TextLebel1, .show = &TextStart::TextLabel2,                 .wait = 2},
    {.show = &TextStart::Telefon,                                                    .wait = 4},
    {.hide = &TextStart::TextLabel2, .show = &TextStart::TextLabel3,                 .wait = 4.2f},
    {.hide = &TextStart::TextLabel3, .show = &TextStart::UnFreez, .also = &TextStart::closeCaptions, .wait = 1},
    {.show = &TextStart::StartLogo, .also = &TextStart::touchable}};

using Pages = TextIntroPlay;
// The last page goes at 14 + 14 + 11 + 22 = 61 s. The 6 s wait on the final row is the fade's time
// before the load, so it must not be dropped as a trailing wait.
constexpr Step<Pages> Pages::kSteps[] = {
    {.show = &Pages::Text1,                                  .wait = 14},
    {.hide = &Pages::Text1, .show = &Pages::Text2,            .wait = 14},
    {.hide = &Pages::Text2, .show = &Pages::Text3,            .wait = 11},
    {.hide = &Pages::Text3, .show = &Pages::Text4,            .wait = 22},
    {.hide = &Pages::Text4, .also = &Pages::fadeOutSlowly,    .wait = 6}};

// openUntouchable in the first row is answered by closeTouchable in the last, at 105.9 s; a row
// added at the end has to leave that pair intact.
constexpr Step<IIL4> IIL4::kSteps[] = {
    {.also = &IIL4::openUntouchable,             .wait = 1},
    {.show = &IIL4::Text1,                       .wait = 5},
    {.hide = &IIL4::Text1, .show = &IIL4::Text2, .wait = 13.5f},
    {.hide = &IIL4::Text2, .show = &IIL4::Text3, .wait = 9.6f},
    {.hide = &IIL4::Text3, .show = &IIL4::Text4, .wait = 13.2f},
    {.hide = &IIL4::Text4, .show = &IIL4::Text5, .wait = 10.5f},
    {.hide = &IIL4::Text5, .show = &IIL4::Text6, .wait = 13.3f},
    {.hide = &IIL4::Text6, .show = &IIL4::Text7, .wait = 12.3f},
    {.hide = &IIL4::Text7, .show = &IIL4::Text8, .wait = 16.5f},
    {.hide = &IIL4::Text8, .show = &IIL4::Text9, .wait = 11},
    {.hide = &IIL4::Text9, .also = &IIL4::closeTouchable}};

// Text5 shows at 37.5 s and stays through death at 39.5 s; almaLeaves takes it away at 43.5 s.
// Alma2 follows Alma1's going by 0.5 s, and Text6 comes 0.2 s later, at 44.2 s.
constexpr Step<IIL6> IIL6::kSteps[] = {
    {.also = &IIL6::openUntouchable,             .wait = 1},
    {.show = &IIL6::Text1,                       .wait = 8},
    {.hide = &IIL6::Text1, .show = &IIL6::Text2, .wait = 8},
    {.hide = &IIL6::Text2, .show = &IIL6::Text3, .wait = 7},
    {.hide = &IIL6::Text3, .show = &IIL6::Text4, .wait = 13.5f},
    {.hide = &IIL6::Text4, .show = &IIL6::Text5, .wait = 2},
    {.also = &IIL6::death,                       .wait = 4},
    {.also = &IIL6::almaLeaves,                  .wait = 0.5f},
    {.show = &IIL6::Alma2,                       .wait = 0.2f},
    {.show = &IIL6::Text6,                       .wait = 15},
    {.hide = &IIL6::Text6, .also = &IIL6::closeTouchable}};
// clang-format on

void TelefonRazgovorIntro::Start() {
    // The header declares kSteps without a bound, so its length is known only after the
    // definition; keep the tables above the methods that use them.
    StartCoroutine(play(*this, kSteps));
}

void TelefonOtvet::Start() {
    StartCoroutine(play(*this, kSteps));
}

// Reached from the table's last row through .also, because a row can show one object and this
// moment shows six.
void TelefonOtvet::handOver() {
    closeTouchable();
    hide(CameraOFF);
    for (const Ref<GameObject>* o :
         {&CameraON, &Batt1, &Batt2, &OFFTelefon, &CameraPoisk, &Zadanie})
        show(*o);
}

void TelefonRazgovorL11::Start() {
    StartCoroutine(play(*this, kSteps));
}

void TelefonRazgovorL11::lineDead() {
    hide(Label12);
    show(Anfriz);
    show(SaundENDTelefon);
}

void TextStart::Start() {
    StartCoroutine(play(*this, kSteps));
}

void TextIntroPlay::Start() {
    StartCoroutine(Run());
}

// Awaiting the whole table first keeps the load back until the final row's wait is over, which is
// why Start launches this coroutine and not play itself.
Co TextIntroPlay::Run() {
    co_await play(*this, kSteps);
    co_await nextload();
}

// Only starts the fade and returns; the time it gets is the wait of the row that calls it.
void TextIntroPlay::fadeOutSlowly() {
    FadeInOut::fadeOut(0.1f);
}

Co TextIntroPlay::nextload() {
    co_await leaveFor(*this, "LoadLevel3");
}

void IIL4::Start() {
    StartCoroutine(play(*this, kSteps));
}

void IIL6::Start() {
    StartCoroutine(play(*this, kSteps));
}

void IIL6::death() {
    hide(Max1);
    show(Smert);
    show(Max2);
}

// Clears two objects at once, which a single .hide cannot; Alma2 is left to the next row.
void IIL6::almaLeaves() {
    hide(Text5);
    hide(Alma1);
}
