/*
 * Runs a door from a single opening clip, whose position and direction of play are the whole
 * movement. Start gathers the parts; Update then turns `inZone`, the view test and the key into a
 * call to pressed, which picks between opening, closing, unlocking and the locked response.
 * OpenDoor and CloseDoor change `Opened` as the movement begins, not as it ends, so a press
 * halfway reverses the door. The door's sounds share one source, so a new one replaces the last.
 */
#include "doors/KnobDoor.h"

#include "platform/physics/Collider.h"

using namespace engine;

namespace {

constexpr float kOpenToTheEnd = 0.98f;  // [0..1] of the clip: from here on the door is open

// Every "[BUTTON]" in the text becomes the key's name in single quotes: 'E'.
void nameTheKey(std::string& text, std::string_view keyName) {
    constexpr std::string_view kButton = "[BUTTON]";
    // With the key E, "Press [BUTTON] to open" matches at 6; the search goes on from 6 + 1 + 2 =
    // 9, just past 'E', so the inserted name is not searched again.
    for (size_t at = text.find(kButton); at != std::string::npos;
         at = text.find(kButton, at + keyName.size() + 2)) {
        // Lays down quotes for the whole new length, ''' for a one-letter key, and the next line
        // overwrites those in the middle with the name.
        text.replace(at, kButton.size(), keyName.size() + 2, '\'');
        text.replace(at + 1, keyName.size(), keyName);
    }
}

}  // namespace

// ---- setting up ----

void KnobDoor::Start() {
    collectChildren();
    // No key press closes an automatic door, so leaving the zone has to.
    if (controls.openMethod == OpenStyle::AUTOMATIC) controls.autoClose = true;
    findPlayer();
    AddText();
    AddLock();
    AddAudioSource();
    DetectDoorKnob();
    setUpAnimation();
}

// Double doors: each leaf follows its hinge.
void KnobDoor::collectChildren() {
    Childs.clear();
    for (Transform* t : GetComponentsInChildren<Transform>())
        if (t != transform()) Childs.push_back(t);
    // The joints are looked up in a pass of their own because a leaf may come before its joint in
    // the list.
    for (const Ref<Transform>& child : Childs) {
        if (child->gameObject()->name() == "Joint01") Joint01 = child;
        if (child->gameObject()->name() == "Joint02") Joint02 = child;
    }
    for (const Ref<Transform>& child : Childs) {
        const std::string& name = child->gameObject()->name();
        if (name == "Door_bottom01" && Joint01) child->SetParent(Joint01);
        if (name == "Door_bottom02" && Joint02) child->SetParent(Joint02);
    }
}

void KnobDoor::findPlayer() {
    if (PlayerHeadTag.empty()) Log::error("You need to set a tag!");
    // Without a tagged object `player` stays as it was; if that is null, the view test fails and
    // the key does nothing.
    if (GameObject* head = GameObject::FindWithTag(PlayerHeadTag)) {
        player = head->transform();
        return;
    }
    const std::string& door = gameObject()->name();
    Log::warning(door + ": You need to set your player's camera tag to '" + PlayerHeadTag +
                 "'. The '" + door + "' can't open/close if you don't set this tag");
}

void KnobDoor::AddText() {
    if (!doorTexts.enabled) return;
    GameObject* prefab = doorTexts.TextPrefab.get();
    if (!prefab) {
        Log::warning(gameObject()->name() +
                     ": Text prefab missing, if you want see the text, please, put the text "
                     "prefab in Text Prefab slot");
        return;
    }
    GameObject* copy = Instantiate(prefab, Vector3::zero, Quaternion::identity);
    TextObj = copy ? copy->GetComponent<Canvas>() : nullptr;
    // The true also finds a label whose object is inactive in the template.
    theText = copy ? copy->GetComponentInChildren<UIText>(true) : nullptr;
    if (!TextObj || !theText)
        Log::warning(gameObject()->name() +
                     ": the text prefab needs a Canvas with a UIText below it; no hints show");
}

void KnobDoor::AddLock() {
    if (!keySystem.enabled) return;
    // The lock is not copied as the text template is: the clip will play on the referenced object
    // itself.
    if (GameObject* lock = keySystem.LockPrefab.get()) LockAnim = lock->GetComponent<Animation>();
}

void KnobDoor::AddAudioSource() {
    // The source sits on a child object of its own at the door's position, and a spatialBlend of 1
    // makes it fully positional.
    GameObject* fx = GameObject::Create("SoundFX", gameObject());
    fx->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
    auto* source = fx->AddComponent<AudioSource>();
    source->volume = doorSounds.volume;
    source->spatialBlend = 1;
    source->playOnAwake = false;
    source->clip = doorSounds.open;
    SoundFX = source;
}

void KnobDoor::DetectDoorKnob() {
    if (knob) return;
    // Searches inactive objects too; if several bear the name, the last one found is kept.
    for (Transform* t : GetComponentsInChildren<Transform>(true))
        if (t->gameObject()->name() == "doorKnob") knob = t;
}

void KnobDoor::setUpAnimation() {
    doorAnimation = GetComponent<Animation>();
    if (controls.OpenedAtStart <= 0) {
        openingState();  // says so now if the door cannot move
        return;
    }
    if (AnimationState* s = openingState()) {
        // A speed of 0 holds the clip at this point, 0.5 being half open. `Opened` is still false,
        // so the first use opens the door the rest of the way.
        s->setNormalizedTime(controls.OpenedAtStart);
        s->speed = 0;
        doorAnimation->Play(AnimationNames.OpeningAnim);
    }
}

AnimationState* KnobDoor::openingState() {
    Animation* a = doorAnimation.get();
    AnimationState* s = a ? a->GetState(AnimationNames.OpeningAnim) : nullptr;
    if (s || warnedStuck_) return s;
    // An automatic door that cannot move asks again every frame while the camera is in the zone;
    // the flag keeps that to one warning.
    warnedStuck_ = true;
    const std::string what =
        a ? "has no clip \"" + AnimationNames.OpeningAnim + "\"" : "has no Animation component";
    Log::warning(gameObject()->path() + ": " + type().name + " " + what + "; the door stays shut");
    return nullptr;
}

// ---- every frame ----

void KnobDoor::Update() {
    Animation* a = doorAnimation.get();
    AudioSource* fx = SoundFX.get();
    // A sound lasts only while some clip of the door plays, so the locked sound relies on the
    // shudder clip as well.
    if ((!a || !a->isPlaying()) && fx && fx->isPlaying()) fx->Stop();
    if (inZone) {
        if (!button() && !Opened) OpenDoor();
        if (PLayerIsLookingAtDoorKnob()) {
            if (button()) ShowHint();
            if (button() && Input::GetKeyDown(controls.openButton)) pressed();
            // Leaves before HideHint, which would otherwise hide the hint just shown.
            return;
        }
    }
    HideHint();
}

void KnobDoor::pressed() {
    if (Opened) {
        // A door that closes by itself ignores the key while open.
        if (!controls.autoClose) CloseDoor();
    } else if (!keySystem.enabled) {
        OpenDoor();
    } else if (keySystem.isUnlock) {
        OpenLockDoor();
    } else {
        PlayClosedFXs();
    }
}

bool KnobDoor::PLayerIsLookingAtDoorKnob() {
    if (!player || !knob) return false;
    Vector3 back = -player->forward();
    Vector3 toKnob = (knob->position() - player->position()).normalized();
    // The dot product is minus the cosine of the angle between the view and the knob: straight at
    // it gives -1, which passes; 30° off gives about -0.87, which does not.
    return Vector3::Dot(back, toKnob) < kLookCosine;
}

void KnobDoor::OnTriggerEnter(Collider* other) {
    if (other->CompareTag(PlayerHeadTag)) inZone = true;
}

void KnobDoor::OnTriggerExit(Collider* other) {
    if (!other->CompareTag(PlayerHeadTag)) return;
    if (Opened && controls.autoClose) CloseDoor();
    // If this stayed true, the next Update would open an automatic door again right after
    // CloseDoor.
    inZone = false;
}

// ---- hints ----

void KnobDoor::ShowHint() {
    if (!Opened)
        showText(locked() ? doorTexts.lockText : doorTexts.openingText);
    else if (!controls.autoClose)
        showText(doorTexts.closingText);
}

void KnobDoor::HideHint() {
    if (button()) HideText();
}

void KnobDoor::showText(const std::string& text) {
    if (!doorTexts.enabled) return;
    hint_ = text;  // within the capacity of the last hint: no allocation as it repeats
    if (button()) nameTheKey(hint_, keyCodeName(controls.openButton));
    Canvas* canvas = TextObj.get();
    UIText* label = theText.get();
    if (!canvas || !label) return;  // the template was missing or had no text
    canvas->setEnabled(false);
    if (label->text() != hint_) label->setText(hint_);
    canvas->setEnabled(true);
}

// Without a template, texts are off for good.
void KnobDoor::HideText() {
    if (!doorTexts.enabled) return;
    if (!doorTexts.TextPrefab) {
        doorTexts.enabled = false;
        return;
    }
    if (Canvas* canvas = TextObj.get()) canvas->setEnabled(false);
}

// ---- moving ----

void KnobDoor::OpenDoor() {
    AnimationState* s = openingState();
    if (!s) return;
    s->speed = controls.openingSpeed;  // from where it stands: a closing door turns back
    doorAnimation->Play(AnimationNames.OpeningAnim);
    if (doorSounds.open) PlaySFX(doorSounds.open);
    // Set only after the null check above, so a door that cannot move never counts as open.
    Opened = true;
    if (button()) HideText();
    keySystem.enabled = false;  // once opened, never locked again
}

void KnobDoor::CloseDoor() {
    AnimationState* s = openingState();
    if (!s) return;
    const float t = s->normalizedTime();
    const float from = controls.closeStartFrom;
    s->speed = -controls.closingSpeed;
    // A position of 0, or of 0.98 and more, counts as fully open and starts from `closeStartFrom`.
    // With 0.6, a door stopped at 0.3 on its way up closes from 0.3.
    if (!(t > 0 && t < kOpenToTheEnd)) s->setNormalizedTime(from);
    doorAnimation->Play(AnimationNames.OpeningAnim);
    // Catches positions between `closeStartFrom` and 0.98: at 0.8 the door jumps to 0.6 and closes
    // from there.
    if (s->normalizedTime() > from) {
        s->setNormalizedTime(from);
        s->speed = -controls.closingSpeed;
        doorAnimation->Play(AnimationNames.OpeningAnim);
    }
    Opened = false;
    if (button() && !controls.autoClose) HideText();
}

void KnobDoor::OpenLockDoor() {
    if (!keySystem.LockPrefab) {
        OpenDoor();
        return;
    }
    play(LockAnim, "Lock_open");
    // OpenDoor is called by its name, so renaming the method means changing this string as well.
    Invoke("OpenDoor", kLockOpens);
}

// ---- sounds ----

void KnobDoor::PlayClosedFXs() {
    AudioClip* closed = doorSounds.closed.get();
    // Without a locked sound the shudder is skipped too.
    if (!closed) return;
    if (AudioSource* fx = need(SoundFX)) {
        // PlaySFX leaves a random pitch on the shared source, so it is set back here.
        fx->pitch = 1;
        fx->clip = closed;
        fx->Play();
    }
    Animation* a = doorAnimation.get();
    if (AnimationState* shudder = a ? a->GetState(AnimationNames.LockedAnim) : nullptr) {
        // Rewinds, so that each try shakes the door from the beginning.
        shudder->time = 0;
        shudder->speed = 1;
        a->Play(AnimationNames.LockedAnim);
    }
}

void KnobDoor::PlaySFX(Ref<AudioClip> clip) {
    if (!doorSounds.enabled) return;
    AudioSource* fx = need(SoundFX);
    if (!fx) return;
    const float spread = doorSounds.pitchRandom;
    // A `pitchRandom` of 0.2 gives a pitch between 0.8 and 1.2, so repeated sounds differ a
    // little.
    fx->pitch = RandomF::Range(1 - spread, 1 + spread);
    fx->clip = clip;
    fx->Play();
}

void KnobDoor::CloseSound() {
    Animation* a = doorAnimation.get();
    AnimationState* s = a ? a->GetState(AnimationNames.OpeningAnim) : nullptr;
    // The same clip plays both ways, so its event can fire while opening too; only a negative
    // speed means the door is closing.
    if (s && s->speed < 0 && doorSounds.close) PlaySFX(doorSounds.close);
}
