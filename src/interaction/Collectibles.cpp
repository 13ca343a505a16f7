/*
 * Runs three collecting games through shared static counts. A pick-up only lowers its count;
 * SlenderZP and ArtefactCounter notice the new value in their next Update and use a flag per value
 * to react once, while the cube pieces swap their cubes directly as they are taken. The counts
 * belong to the class, not to an instance, so the Start methods must set them again for each new
 * round. Slender stands apart: it jumps on its own timer and reads no count.
 */
#include "interaction/Collectibles.h"

#include <array>

#include "interaction/CubLevelCounter.h"
#include "interaction/KeyPickups.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

// Gone from the scene now: switched off at once (what the player sees, what finds see) and
// destroyed at the end of the frame, as the caller may be one of its own components.
void removeNow(GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    Destroy(go);
}

constexpr int kPages = 6;
constexpr int kFigureMoves = 3;         // the count at which the figure takes its second place
constexpr float kCarDelay = 1;          // [s] after the last page
constexpr float kDefaultCoolDown = 20;  // [s]
constexpr int kPoints = 6;

}  // namespace

// ---- SlenderZP

void SlenderZP::Start() {
    // 7 lies outside the range 1..6 that Update reacts to, so nothing happens until the first page
    // lowers it to 6.
    mainCount = kPages + 1;
    show(SlenderMan1);
    hide(SlenderMan2);
}

void SlenderZP::Update() {
    const std::array<bool*, kPages> notYet{&mainCount1, &mainCount2, &mainCount3,
                                           &mainCount4, &mainCount5, &mainCount6};
    const int n = mainCount;
    // The range test must come first: it keeps the array index within 0..5, and no flag is cleared
    // for a count outside 1..6.
    if (n < 1 || n > kPages || !firstTime(*notYet[size_t(n - 1)])) return;
    if (n == 1) playClip(Exite, DoorOpen);
    // Turns the falling count into a rising indicator number: count 6 gives 7 - 6 = 1, count 1
    // gives 6.
    pageFound(kPages + 1 - n);
    if (n == kFigureMoves) swapFor(SlenderMan1, SlenderMan2);
    if (n == 1) {
        show(LevelWin);
        StartCoroutine(ShowCar());
    }
}

void SlenderZP::pageFound(int indicator) {
    const std::array<Ref<GameObject>*, kPages> off{&ZapOFF1, &ZapOFF2, &ZapOFF3,
                                                   &ZapOFF4, &ZapOFF5, &ZapOFF6};
    const std::array<Ref<GameObject>*, kPages> on{&ZapON1, &ZapON2, &ZapON3,
                                                  &ZapON4, &ZapON5, &ZapON6};
    swapFor(*off[size_t(indicator - 1)], *on[size_t(indicator - 1)]);
}

Co SlenderZP::ShowCar() {
    co_await wait(kCarDelay);
    show(CarON);
}

// ---- Slender

void Slender::Start() {
    if (!myTransform) myTransform = transform();
    attackTimer = 0;
    if (coolDown == 0) coolDown = kDefaultCoolDown;
}

void Slender::FixedUpdate() {
    // Clearing NoKill also freezes the timer, so a later jump still has the rest of its wait to
    // run.
    if (!NoKill) return;
    if (attackTimer > 0) {
        // Clamped at zero; the step in which the timer runs out goes straight on to the jump.
        attackTimer = std::max(0.0f, attackTimer - Time::fixedDeltaTime);
        if (attackTimer > 0) return;
    }
    // The upper bound is exclusive, so Range(1, 7) draws 1..6.
    rand = RandomF::Range(1, kPoints + 1);
    teg = "Point" + std::to_string(rand);
    GameObject* point = GameObject::FindWithTag(teg);
    if (!point) {
        if (!std::exchange(warned_.v, true))
            Log::warning(gameObject()->path() + ": Slender found no object tagged " + teg);
        // The timer stays at 0 here, so the next physics step draws again instead of waiting out a
        // cool-down.
        return;
    }
    target = point->transform();
    if (engine::Transform* self = need(myTransform)) self->setPosition(target->position());
    attackTimer = coolDown;
}

// ---- pieces

void CollectedPiece::Picap() {
    playOnce(Sound, touchSound);
    // The subclass hook: each kind of piece lowers its own count here, while the sound and the
    // hiding are common to all.
    counted();
    hide(ZP);
}

void ZPPicap::Start() {
    Count = 3;
}

void ZPPicap::counted() {
    // Two counts fall together: the one shared with the cube puzzle, and this class's own, which
    // picks the cube to show.
    --CubLevelCounter::mainCount;
    --Count;
    if (Count == 2) swapFor(Cub02, Cub01);
    if (Count == 1) swapFor(Cub01, Cub0);
}

// ---- artefacts

void ArtefactCounter::Start() {
    Input::setLockState(CursorLockMode::Locked);
    Input::setCursorVisible(false);
    mainCount = 5;
}

void ArtefactCounter::Update() {
    // Repeats every frame until the first artefact is taken, so the monster stays hidden and at
    // its start place even if something else moves it.
    if (mainCount == 5) {
        hide(monster);
        if (GameObject* m = monster.get(); m && monsterStartPlace)
            m->transform()->setPosition(monsterStartPlace->position());
    }
    if (mainCount == 4 && firstTime(mainCount4)) {
        if (GameObject* m = need(monster); m && need(monsterPlace))
            m->transform()->setPosition(monsterPlace->position());
        // Shown only after the move, so it does not appear at its start place first.
        show(monster);
    }
    if (mainCount == 0 && firstTime(mainCount0)) {
        removeNow(GameObject::Find("Exit"));
        playClip(audioEnter, finalSound);
    }
}

void ArtefactPicker::OnPointerClick() {
    GameObject* player = GameObject::Find("Main Player");
    if (!player) {
        if (!std::exchange(warned_.v, true))
            Log::warning(gameObject()->path() +
                         ": ArtefactPicker found no object named \"Main Player\"");
        return;
    }
    // Strictly less: at exactly 10 m the click does nothing.
    if (Vector3::Distance(player->transform()->position(), transform()->position()) < kReach)
        pickup();
}

// The distance test sits in OnPointerClick, so calling this directly takes the artefact from
// anywhere.
void ArtefactPicker::pickup() {
    playClip(audioEnter, pickSound);
    --ArtefactCounter::mainCount;
    removeNow(need(thisObject));
}
