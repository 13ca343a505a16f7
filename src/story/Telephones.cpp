/*
 * Shows, hides and plays what a ringing or picked-up phone involves. TimerTelefon follows a step
 * table, TelefonPicap waits on a clip's length or flickers a picture, and the remaining classes
 * finish in one call.
 */
#include "story/Telephones.h"

#include "platform/physics/Collider.h"

using namespace engine;

// clang-format off
constexpr Step<TimerTelefon> TimerTelefon::kSteps[] = {
    {                                                                              .wait = 10},
    {.show = &TimerTelefon::Shagi,                                                 .wait = 35},
    {.also = &TimerTelefon::bang,                                                  .wait = 5},
    {.hide = &TimerTelefon::TelefonOFF, .show = &TimerTelefon::TelefonON,          .wait = 5},
    {.show = &TimerTelefon::PicapTelefon}};
// clang-format on

void TimerTelefon::Start() {
    // Each wait follows its row, so Shagi shows at 10 s, bang runs at 45 s, TelefonON shows at 50
    // s and PicapTelefon at 55 s.
    StartCoroutine(play(*this, kSteps));
}

void TimerTelefon::bang() {
    show(Boom);
    show(StrashniyZvuk);
}

Co TelefonPicap::Picap() {
    hide(TelefonObject);
    setClipAndPlayOnce(SaundRazgovor, PicapSaund, kAnswerVolume);
    co_await wait(clipLength(PicapSaund));
    Picap1();
}

void TelefonPicap::Picap1() {
    show(TelefonCnopca);
    show(DoorOpen);
    hide(DoorClose);
}

// Passing false enables both cameras, whatever state they were in before the scare.
void TelefonPicap::scare(bool on) {
    setCameraEnabled(Camera1, !on);
    setCameraEnabled(Camera2, !on);
    setActive(SaundGHUM, on);
    setActive(Ispug, on);
}

Co TelefonPicap::Liza2() {
    struct Flash {
        bool scare;
        float wait;  // [s] scaled, after it
    };
    // The scare shows at 0, 0.3 and 0.8 s; the last entry has no wait and leaves the view restored
    // at 1.3 s.
    static constexpr Flash kFlicker[] = {{true, 0.15f},  {false, 0.15f}, {true, 0.15f},
                                         {false, 0.35f}, {true, 0.5f},   {false, 0}};
    for (const Flash& f : kFlicker) {
        scare(f.scare);
        if (f.wait > 0) co_await wait(f.wait);
    }
    hide(Horror1);
    setClipAndPlayOnce(SaundObjectPlay, SaundPlay, volume);
}

void TelefonPicapL1::Picap() {
    hide(Telefon);
    show(TextLevel);
    show(Saund);
}

void TelefonONOFF::Picap() {
    // Only the collider is switched off; TriggerTelefon itself is not hidden.
    setColliderEnabled(TriggerTelefon, false);
    hide(TelefonON);
    show(TelefonOFF);
}

void TelefonUPL11::Picap() {
    setTouchable(Pause, false);
    show(ZVUKTelefon);
    hide(TelefonUP);
    show(DialgStart);
}
