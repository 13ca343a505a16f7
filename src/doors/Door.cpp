/*
 * Plays the opening and closing clips in turn; num moves on only after a clip was started, so a
 * refused press does not change which comes next.
 */
#include "doors/Door.h"

#include "platform/input/Input.h"

using namespace engine;

bool Door::aimsAtLock() {
    // Cleared first, so a miss leaves no earlier hit behind.
    hit = {};
    if (!Physics::Raycast(transform()->position(), transform()->forward(), hit, RayDistance))
        return false;
    GameObject* go = hit.gameObject();
    return go && go->CompareTag(NameTagLock);
}

void Door::Update() {
    if (!Input::GetKeyDown(KeyCode::Q) || !aimsAtLock()) return;
    Animation* door = need(_Animation);
    if (!door || door->isPlaying()) return;
    door->clip = num == 0 ? animationOpenClip : animationCloseClip;
    door->Play();
    playOnce(_AudioSource, audioClipLock);
    num = (num + 1) % 2;
}
