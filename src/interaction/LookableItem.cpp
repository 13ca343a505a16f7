/*
 * Moves an object between its start pose and a pose in front of the camera, as a chain of
 * coroutines. TryInteract alternates between StartGrab and StopGrab; StartGrab first empties the
 * player's hands, and Fetch begins at once or when the weapon switch ends. Fetch hands over to
 * UpdateRotation, which runs until StopGrab replaces it with PutAway. m_IsGrabbed and m_IsFetching
 * decide which step may start, and Start must have found the body and collider first. Player input
 * stays frozen from Fetch to the end of PutAway, while interaction is allowed again in between so
 * that the item can be released.
 */
#include "interaction/LookableItem.h"

#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"

using namespace engine;

namespace {
constexpr float kSnapDistance = 0.02f;      // [m]
constexpr float kSnapAngle = 1;             // [degrees]
constexpr float kCrosshairTimeOut = 0.5f;   // [s] the manager leaves the crosshair alone
constexpr float kPitchRestoreDelay = 0.1f;  // [s]
}  // namespace

// Inside the class this name hides the engine's type, so the type has to be written
// engine::Transform here.
engine::Transform* LookableItem::Transform() const {
    return pivot ? pivot.get() : transform();
}

PlayerEventHandler* LookableItem::FPPlayer() {
    if (!m_FPPlayer) m_FPPlayer = PlayerEventHandler::find();
    return m_FPPlayer.get();
}

void LookableItem::Start() {
    Interactable::Start();
    // Both are read through Transform(), so with a pivot set it is the pivot's pose that PutAway
    // returns to.
    initialPosition = Transform()->position();
    initialRotation = Transform()->rotation();
    defaultMask = gameObject()->layer();
    look = FindObjectOfType<TouchLook>();
    body_ = GetComponent<Rigidbody>();
    collider_ = GetComponent<Collider>();
    // StartGrab and StopGrab use the body and the collider without a null check, so the component
    // cannot work without both.
    if (!body_ || !collider_) {
        Log::warning(gameObject()->path() +
                     ": LookableItem needs a Rigidbody and a Collider on its object; it is "
                     "switched off");
        setEnabled(false);
        return;
    }
    // Saved before carry() first turns gravity off; settle() restores this value.
    m_DefaultGravity = body_->useGravity();
    m_DefaultDrag = body_->drag();
    m_DefaultAngularDrag = body_->angularDrag();
    interactionType = InteractionType::Normal;
    m_InteractManager = FindObjectOfType<InteractionManager>();
}

bool LookableItem::TryInteract(PlayerEventHandler* player) {
    // A call during the flight to the camera is refused, as is one from a player other than the
    // one FPPlayer() finds.
    if (m_IsFetching || !player || player != FPPlayer()) return false;
    if (!player_) player_ = player;
    camera_ = player_->playerCamera();
    // StartGrab and Fetch dereference camera_ unchecked and rely on this test.
    if (!player_->controller() || !camera_) return false;
    if (!m_Audio) {
        m_Audio = player_->GetComponent<AudioSource>();
        if (!m_Audio) m_Audio = player_->GetComponentInChildren<AudioSource>();
    }
    // Registered before StartGrab, because the weapon switch begun there reports its end through
    // OnStop_SetWeapon.
    player_->Register(this);
    if (m_IsGrabbed)
        StopGrab();
    else
        StartGrab();
    player_->SetCurrentInteractable(this);
    if (GrabStateCrosshair)
        player_->SetCrosshair(GrabStateCrosshair.get());
    else
        noCrosshair();
    return true;
}

void LookableItem::FinishInteraction() {
    if (m_IsGrabbed) StopGrab();
}

void LookableItem::StartGrab() {
    playRandomClip(m_Audio.get(), GrabSounds, SoundsPitch);
    if (!OnGrabText.empty()) player_->ShowHudMessage(OnGrabText);
    m_LastWeaponEquipped = player_->CurrentWeaponIndex();
    m_OriginalPitchDownLimit = camera_->pitchDownLimit;
    carry();
    // Taken before the switch is asked for, so that a switch that ends at once starts fetching.
    m_IsGrabbed = true;
    // With weapon 0 already in hand there is no switch to wait for, so fetching starts directly.
    if (m_LastWeaponEquipped != 0)
        player_->SetWeapon.TryStart(0);
    else if (!m_IsFetching)
        StartCoroutine(Fetch());
    Collider* own = playerCollider();
    // The held item would otherwise collide with the player's own body; StopGrab turns the
    // collision on again.
    if (own && collidersEnabled()) Physics::IgnoreCollision(own, collider_.get(), true);
}

void LookableItem::OnStop_SetWeapon() {
    // m_IsFetching keeps a switch that ends during the flight from starting a second Fetch.
    if (m_IsGrabbed && !m_IsFetching) StartCoroutine(Fetch());
}

Co LookableItem::Fetch() {
    onStartGrab.Invoke();
    Freeze(true);
    allowInteraction(false);
    SetLayers(false);
    m_IsFetching = true;
    const engine::Transform* cam = camera_->transform();
    // The target is computed once, before the loop, which relies on Freeze having stopped walking
    // and looking.
    const Vector3 target = cam->TransformPoint(lookPosition);
    const Quaternion targetRotation = cam->rotation() * Quaternion::Euler(lookRotation);
    noCrosshair();
    while (!approach(target, targetRotation)) {
        co_await nextFrame();
        carry();
    }
    m_IsFetching = false;
    // Only interaction comes back here; movement and looking stay frozen until PutAway ends.
    allowInteraction(true);
    onGrabbed.Invoke();
    StartCoroutine(UpdateRotation());
}

Co LookableItem::UpdateRotation() {
    while (m_IsGrabbed) {
        carry();
        const TouchLook* control = look.get();
        const engine::Transform* cam = camera_ ? camera_->transform() : nullptr;
        if (control && cam) {
            Vector2 v = control->lookVector();
            // Turning about the camera's axes in world space keeps the drag direction matched to
            // the screen however the item already lies. With lookSpeed 5, a look vector of x = 2
            // turns it by -10 degrees about the camera's up axis.
            Transform()->Rotate(cam->up(), -lookSpeed * v.x, Space::World);
            Transform()->Rotate(cam->right(), lookSpeed * v.y, Space::World);
        }
        co_await nextFrame();
    }
}

void LookableItem::Update() {
    if (m_IsGrabbed && transform()->parent()) UpdateInput();
}

void LookableItem::UpdateInput() {
    PlayerEventHandler* p = player_.get();
    if (!p) return;
    // The button goes through the player's Interact activity instead of calling StopGrab directly.
    // Failing that, a weapon drawn while the item is held is put away again.
    if (p->InputButtonDown("Attack"))
        p->Interact.TryStart();
    else if (p->CurrentWeaponIndex() != 0)
        p->SetWeapon.TryStart(0);
}

void LookableItem::StopGrab() {
    PlayerEventHandler* p = player_.get();
    if (!p) return;
    p->SetWeapon.TryStart(m_LastWeaponEquipped);
    m_IsGrabbed = false;
    // Gravity comes back once the item is in place (settle): it is carried until then.
    body_->setDrag(m_DefaultDrag);
    body_->setAngularDrag(m_DefaultAngularDrag);
    Collider* own = playerCollider();
    if (own && !p->IsDead() && gameObject()->activeInHierarchy() && collidersEnabled())
        Physics::IgnoreCollision(own, collider_.get(), false);
    body_->setVelocity(Vector3::zero);
    body_->setAngularVelocity(Vector3::zero);
    // A release with the "Attack" button is silent and gives no push.
    if (!p->InputButtonDown("Attack")) {
        playRandomClip(m_Audio.get(), DropSounds, SoundsPitch);
        body_->AddForce(p->velocity() + p->lookDirection(), ForceMode::Impulse);
    }
    if (!m_InteractManager) m_InteractManager = p->interactionManager();
    // Must precede PutAway's start, or it would stop that coroutine too; it also ends
    // UpdateRotation, which would turn the item on its way back.
    StopAllCoroutines();
    StartCoroutine(PutAway());
    if (InteractionManager* manager = m_InteractManager.get())
        manager->SetCrosshairTimeOut(kCrosshairTimeOut);
    float limit = m_OriginalPitchDownLimit;
    // The limit is captured by value, so a new grab within the delay cannot change what this call
    // restores.
    callAfter(this, kPitchRestoreDelay, [this, limit] { setPitchDownLimit(limit); });
}

Co LookableItem::PutAway() {
    onStartPutAway.Invoke();
    allowInteraction(false);
    SetLayers(true);
    while (!approach(initialPosition, initialRotation)) {
        co_await nextFrame();
        carry();  // after the drop's push has had its physics step
    }
    // Gravity returns only after the snap to the start pose, so the item cannot fall on the way.
    settle();
    Freeze(false);
    allowInteraction(true);
    onPutAway.Invoke();
}

bool LookableItem::approach(Vector3 position, Quaternion rotation) {
    engine::Transform* t = Transform();
    // Both limits must hold: at 0.01 m but 3 degrees off, it keeps stepping.
    if (Vector3::Distance(t->position(), position) < kSnapDistance &&
        Quaternion::Angle(t->rotation(), rotation) < kSnapAngle) {
        t->SetPositionAndRotation(position, rotation);
        return true;
    }
    // A fraction of what remains, not a fixed length: with 0.02 s frames and fetchSpeed 0.2 the
    // step is 0.004, so 1 m left becomes 0.996 m. The moves shrink towards the end, and the snap
    // above finishes the approach.
    float step = Time::smoothDeltaTime * fetchSpeed;
    t->SetPositionAndRotation(Vector3::Lerp(t->position(), position, step),
                              Quaternion::Slerp(t->rotation(), rotation, step));
    return false;
}

void LookableItem::carry() {
    if (Rigidbody* b = body_.get()) {
        b->setUseGravity(false);
        b->setVelocity(Vector3::zero);
        b->setAngularVelocity(Vector3::zero);
    }
}

void LookableItem::settle() {
    if (Rigidbody* b = body_.get()) {
        b->setUseGravity(m_DefaultGravity);
        b->setVelocity(Vector3::zero);
        b->setAngularVelocity(Vector3::zero);
    }
}

void LookableItem::Freeze(bool state) {
    PlayerEventHandler* p = player_.get();
    if (PlayerInput* in = p ? p->input() : nullptr) in->allowGameplayInput = !state;
    if (PlayerCamera* cam = camera_.get()) cam->allowInput = !state;
}

void LookableItem::allowInteraction(bool on) {
    PlayerEventHandler* p = player_.get();
    if (PlayerInput* in = p ? p->input() : nullptr) in->allowInteraction = on;
}

void LookableItem::SetLayers(bool isDefault) {
    GameObject* go = gameObject();
    if (isDefault) {
        go->setLayer(defaultMask);
        for (auto& [child, layer] : childs)
            if (child) child->setLayer(layer);
        return;
    }
    // Cleared before the layer lookup, so after an unknown lookLayer the later restore finds no
    // outdated children.
    childs.clear();
    int held = LayerMask::NameToLayer(lookLayer);
    if (held < 0) {
        Log::warning(go->path() + ": LookableItem.lookLayer '" + lookLayer +
                     "' names no layer; the item keeps its own while held");
        return;
    }
    go->setLayer(held);
    for (engine::Transform* t : transform()->children()) {
        childs.emplace_back(t->gameObject(), t->gameObject()->layer());
        t->gameObject()->setLayer(held);
    }
}

void LookableItem::noCrosshair() {
    if (!player_) return;
    // Created on first need and kept for later grabs.
    if (!noCrosshair_.v) noCrosshair_.v = Texture2D::Create("no crosshair", 0, 0);
    player_->SetCrosshair(noCrosshair_.v.get());
}

void LookableItem::setPitchDownLimit(float degrees) {
    if (PlayerCamera* cam = camera_.get()) cam->pitchDownLimit = degrees;
}

Collider* LookableItem::playerCollider() const {
    const PlayerEventHandler* p = player_.get();
    const FirstPersonController* c = p ? p->controller() : nullptr;
    return c ? c->characterController() : nullptr;
}

// False also when the player's collider or the item's is missing, so callers may pass both to
// IgnoreCollision after it.
bool LookableItem::collidersEnabled() const {
    const Collider* own = playerCollider();
    const Collider* item = collider_.get();
    return own && item && own->enabled() && item->enabled();
}
