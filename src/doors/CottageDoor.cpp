/*
 * Update measures the distance to the player and starts a swing on E, and OnGUI draws the prompt
 * from the range flag Update left. Start must first compute both rotations and find the player; on
 * a static object or without a player it removes the component instead.
 */
#include "doors/CottageDoor.h"

#include "platform/input/Input.h"

using namespace engine;

void CottageDoor::Start() {
    if (gameObject()->isStatic()) {
        Destroy(this);
        return;
    }
    doorOpen = Quaternion::Euler(0, doorOpenAngle, 0);
    doorClosed = Quaternion::Euler(0, doorClosedAngle, 0);
    GameObject* p = GameObject::FindWithTag("Player");
    if (!p) {
        Log::warning("No player tag found in scene! Continuing without interactions..");
        Destroy(this);
        return;
    }
    player = p->transform();
}

void CottageDoor::Update() {
    Transform* p = player.get();
    playerInRange = p && Vector3::Distance(p->position(), transform()->position()) < kReach;
    if (!playerInRange || !Input::GetKeyDown(KeyCode::E)) return;
    StartCoroutine(swing(doorStatus ? doorClosed : doorOpen));
    AudioSource::PlayClipAtPoint(doorSqueak.get(), transform()->position());
}

Co CottageDoor::swing(Quaternion target) {
    Transform* t = transform();
    // Each frame covers a share of the remaining angle: at speed 10 and 0.02 s a frame, 90°
    // shrinks to 72°, then 57.6°. The steps keep getting smaller, so the tolerance is what ends
    // the loop.
    while (Quaternion::Angle(t->localRotation(), target) > kArrived) {
        t->setLocalRotation(Quaternion::Slerp(t->localRotation(), target, Time::deltaTime * speed));
        co_await nextFrame();
    }
    doorStatus = !doorStatus;
}

void CottageDoor::OnGUI() {
    if (!playerInRange) return;
    GUIStyle style;
    style.fontSize = 35;
    style.normal.textColor = Color::white;
    style.font = font;
    const Rect where(float(Screen::width() / 2 - 100), float(Screen::height() / 2 - 12), 100, 25);
    GUI::Label(where, doorStatus ? "Press E to close" : "Press E to open", style);
}
