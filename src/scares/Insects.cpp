/*
 * Keeps a set of insects matched to the public settings and moves each one. The spawner fills
 * numbered slots and gives a new insect a link back to itself; each frame it compares count and
 * size with the values last applied and acts on a difference. The insects read mode, speed and
 * rectangle through that link, and do not move without it.
 */
#include "scares/Insects.h"

#include "platform/physics/Collider.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
void scale(const Ref<GameObject>& insect, float size) {
    if (GameObject* go = insect.get()) go->transform()->setLocalScale(Vector3::one * size);
}
}  // namespace

Vector3 Insects::randomPoint(float height) const {
    return {RandomF::Range(MinX, MaxX), height, RandomF::Range(MinZ, MaxZ)};
}

// Overwrites whatever the slot held without destroying it, so a caller replacing a live insect
// must destroy that one first.
GameObject* Insects::spawn(int index) {
    GameObject* prefab = need(CockroachPrefab);
    if (!prefab) return nullptr;
    // The level gives the list its length; one too short would lose insects, so it grows.
    if (size_t(index) >= Cockroach.size()) Cockroach.resize(size_t(index) + 1);
    GameObject* insect = Instantiate(prefab, randomPoint(transform()->position().y),
                                     prefab->transform()->rotation());
    Cockroach[size_t(index)] = insect;
    if (auto* child = insect->GetComponent<InsetChild>())
        child->_Insects = this;
    else
        scares::warnMissing(*this, *prefab, "InsetChild");
    return insect;
}

void Insects::Start() {
    ZapTheNumberCockroach = TheNumberCockroach;
    ZapSize = Size;
    for (int i = 0; i < TheNumberCockroach; ++i)
        if (GameObject* insect = spawn(i)) scale(insect, Size);
}

void Insects::Update() {
    keepCount();
    keepSize();
    if (Mode == 2) replaceOne();
}

// Going from 10 to 6 destroys slots 6 to 9 but keeps the list's length. Growing starts from slot
// 0, so it also fills gaps lower down. The new count is recorded even if nothing could be spawned.
void Insects::keepCount() {
    if (TheNumberCockroach == ZapTheNumberCockroach) return;
    if (TheNumberCockroach < ZapTheNumberCockroach) {
        // A negative count is taken as 0; cast as it stands, it would become a huge index and
        // nothing would be destroyed.
        for (size_t i = size_t(std::max(TheNumberCockroach, 0)); i < Cockroach.size(); ++i)
            Destroy(Cockroach[i].get());
    } else {
        for (int i = 0; i < TheNumberCockroach; ++i) {
            if (size_t(i) < Cockroach.size() && Cockroach[size_t(i)]) continue;
            GameObject* insect = spawn(i);
            if (!insect) continue;
            if (RandomSize)
                scale(insect, randomSize());
            else if (SpawnEqualsSize)
                scale(insect, Size);
        }
    }
    ZapTheNumberCockroach = TheNumberCockroach;
}

void Insects::scaleAll(float size) {
    for (const Ref<GameObject>& insect : Cockroach) scale(insect, size);
    ZapSize = size;
}

// rsz makes the random sizes a one-time draw: while RandomSize stays on, later changes to Size or
// the limits do nothing here. Turning it off applies Size and clears rsz, so turning it on again
// draws anew.
void Insects::keepSize() {
    if (RandomSize) {
        if (rsz != 0) return;
        for (const Ref<GameObject>& insect : Cockroach) scale(insect, randomSize());
        rsz = 1;
        return;
    }
    if (rsz == 1) {
        scaleAll(Size);
        rsz = 0;
    }
    if (Size != ZapSize) scaleAll(Size);
}

void Insects::replaceOne() {
    tm += Time::deltaTime;
    if (tm < TimeDestroy || TheNumberCockroach <= 0) return;
    const int index = RandomF::Range(0, TheNumberCockroach);
    if (size_t(index) < Cockroach.size()) Destroy(Cockroach[size_t(index)].get());
    spawn(index);
    tm = 0;
}

void InsetChild::Awake() {
    _Animator = GetComponentInChildren<Animator>();
}

void InsetChild::Update() {
    const Insects* swarm = _Insects.get();
    if (!swarm) return;
    // Cleared on each Update, so the 1 that wander sets on arrival lasts until the next one.
    idleAnim = 0;
    Animator* animator = _Animator.get();
    const bool idling = animator && !TagAnimationIdle.empty() &&
                        animator->GetCurrentAnimatorStateInfo(0).IsTag(TagAnimationIdle);
    if (swarm->Mode == 0 || swarm->Mode == 2) wander(*swarm, idling);
    if (swarm->Mode == 1) backAndForth(*swarm);
}

// An insect in an idle state stays where it is. Clearing mode2 makes a later change to back and
// forth pick new points.
void InsetChild::wander(const Insects& swarm, bool idling) {
    if (idling) return;
    mode2 = 0;
    if (Mode == 0) {
        PosTarg = swarm.randomPoint(transform()->position().y);
        Mode = 1;
    }
    if (Mode == 1 && walkTo(PosTarg, swarm)) {
        idleAnim = 1;
        Mode = 0;
    }
}

void InsetChild::backAndForth(const Insects& swarm) {
    if (mode2 == 0) {
        const float y = transform()->position().y;
        ZapStartPos = swarm.randomPoint(y);
        ZapEndPos = swarm.randomPoint(y);
        mode2 = 1;
    }
    // Reaching the start point turns it round in the same frame.
    if (mode2 == 1 && walkTo(ZapStartPos, swarm)) mode2 = 2;
    if (mode2 == 2 && walkTo(ZapEndPos, swarm)) mode2 = 1;
}

// The step goes along the insect's own forward direction, not straight at the point, so its path
// curves while it turns. With SpeedRotate 5 and a 0.02 s frame it makes 0.1 of the remaining turn.
// Within 0.0001 m of the point there is no usable direction, and the turn is skipped.
bool InsetChild::walkTo(Vector3 point, const Insects& swarm) {
    Transform& t = *transform();
    const Vector3 to = point - t.position();
    if (to.sqrMagnitude() > 1e-8f)
        t.setRotation(Quaternion::Slerp(t.rotation(), Quaternion::LookRotation(to),
                                        SpeedRotate * Time::deltaTime));
    t.setPosition(t.position() + t.forward() * (swarm.SpeedMove * Time::deltaTime));
    return Vector3::Distance(t.position(), point) <= DistanceStop;
}

void InsetChild::FixedUpdate() {
    if (Animator* animator = _Animator.get(); animator && !NameParametrIdle.empty())
        animator->SetInteger(NameParametrIdle, idleAnim);
}

void InsetCollider::OnTriggerEnter(Collider* other) {
    if (OnInsectsTrigger && other->gameObject()->CompareTag(NameTagPlayer))
        engine::setEnabled(_Insects, true);
}
