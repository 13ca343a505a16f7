/*
 * Runs the dissolve for a family of components. Start, a request, a trigger entry or a pointer
 * release leads to begin, which prepares the material and calls begun; Update then steps the burn
 * and, where there is a lifetime, calls ended once.
 */
#include "scares/DissolveRuns.h"

#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"
#include "scares/ScareSteps.h"

using namespace engine;
using Begin = DissolveSteps::Begin;

void DissolveRun::Start() {
    if (steps_.begin == Begin::OnStart) begin();
}

void DissolveRun::request() {
    start = true;
    // The frame is noted so that an Update later in this same frame leaves the request waiting.
    requestedAt_ = Time::frameCount;
}

void DissolveRun::SS() {
    request();
}

void DissolveRun::SSS() {
    start = false;
}

Material* DissolveRun::material() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer) scares::warnMissing(*this, *gameObject(), "Renderer");
    return renderer ? renderer->material() : nullptr;
}

void DissolveRun::begin() {
    Material* m = material();
    if (!m) return;
    scares::beginDissolve(*m, *this, true);
    dissolve = true;
    begun();
}

void DissolveRun::Update() {
    // Level data may set the request in the file too; either way it is taken a frame later.
    if (start && Time::frameCount > requestedAt_) {
        start = false;
        begin();
    }
    if (!dissolve) return;
    Material* m = material();
    if (!m) return;
    if (scares::stepDissolve(*m, sliceAmount, dissolveSpeed) < scares::kDissolveGone)
        dissolve = false;
    // Time counts only while dissolve is set, so LifeTime must run out before the burn does. With
    // the defaults it does: 5.1 s against about 5.7 s.
    if (!steps_.lifetime || endDone_) return;
    RespawnTime += Time::deltaTime;
    if (RespawnTime > LifeTime) {
        // ended need not destroy this object, as in DS02, so the flag keeps it from running again.
        endDone_ = true;
        ended();
    }
}

void DissolveRun::OnTriggerEnter(Collider* other) {
    if (steps_.begin != Begin::FirstEntry || triggerEnter || !other->CompareTag("Player")) return;
    triggerEnter = true;
    begin();
}

void DissolveRun::silenceAndGo(const Ref<GameObject>& zvuk) {
    hide(zvuk);
    Destroy(gameObject());
}

void DS1::SS() {
    if (GameObject* go = need(zvuk1))
        if (auto* c = go->GetComponent<Collider>()) c->setEnabled(false);
    RequestedDissolve::SS();
}

Co DSMassage::Dislov() {
    co_await wait(10);
    request();
}

void DS02::ended() {
    show(Effect02);
    Destroy(ObjectMonstr.get());
}

void DSTrigger::Start() {
    EntryDissolve::Start();
    playClip(sourcee, flashLightClipp);
}

void DSTrigger::begun() {
    // Stopping comes first, so the entry sound survives even if both fields name one source.
    stop(sourcee);
    EntryDissolve::begun();
}

void DVTest::OnPointerUp() {
    if (mouseOver) begin();
}
