/*
 * Turns small tables of sound cues into a performance that follows an animator. Each table is
 * built once, and a doll keeps a pointer to its own from construction. _soundLoop makes one pass
 * at a time: passAtOnce settles a pass that only looks, otherwise runStep carries out the current
 * step's operations in order, possibly over many frames. The operations share one audio source,
 * the step counter and the head count, so a later sound takes the source over from an earlier one.
 * Awake has to find the source before the loop starts, as the loop gives up without it.
 */
#include "scares/HauntedDolls.h"

#include <algorithm>

#include "platform/core/Assert.h"
#include "scares/ScareSteps.h"

using namespace engine;
using namespace dolls;
using K = DollOp::Kind;

namespace {

// The words of the step tables.
DollOp when(const char* state = nullptr) {
    return {.kind = K::When, .state = state};
}
DollOp whenNext(const char* state) {
    return {.kind = K::When, .state = state, .next = true};
}
DollOp hold(std::vector<const char*> states, int sound) {
    return {.kind = K::Hold, .sound = sound, .states = std::move(states)};
}
DollOp lead(float seconds) {
    return {.kind = K::Lead, .value = seconds};
}
DollOp play(int sound) {
    return {.kind = K::Play, .sound = sound};
}
DollOp clip(int sound) {
    return {.kind = K::Clip, .sound = sound};
}
DollOp volume(float v) {
    return {.kind = K::Volume, .value = v};
}
DollOp say(const char* text) {
    return {.kind = K::Say, .state = text};
}
const DollOp start{.kind = K::Start}, waitClip{.kind = K::WaitClip}, halt{.kind = K::Stop},
    advance{.kind = K::Advance}, restart{.kind = K::Restart}, countHead{.kind = K::CountHead};

// A table whose step names follow its order, as the counter indexes it.
DollTable checked(DollTable t) {
    // Step i must carry the enumerator value i, because the counter indexes the table directly,
    // and needs at least one operation, because passAtOnce reads the front one.
    for (size_t i = 0; i < t.steps.size(); ++i)
        ENGINE_ASSERT(t.steps[i].name == int(i) && !t.steps[i].ops.empty(),
                      "doll step out of order or empty");
    return t;
}
template <class E>
int n(E e) {
    return int(e);
}

}  // namespace

namespace dolls {

// The lead behind advance still runs in the old step and holds the next one back 2.9 s. laughBig
// depends on it: a Hold does not wait for its states to begin, so if it were checked during the
// turn it would stop and move on at once.
const DollTable& halloween() {
    using S = HauntedHalloweenDoll::iterationsName;
    // Kept for the whole run, which lets dolls point to it and runStep hold a reference to a step
    // across waits.
    static const DollTable t =
        checked({.steps = {
                     {n(S::sideLaugh),
                      {when("Left Turn - laugh 0"), play(2), waitClip, clip(0), lead(0.3f), start,
                       waitClip, halt, advance, lead(2.9f)}},
                     {n(S::laughBig), {hold({"CL", "CL1", "CL2", "CL3"}, 1)}},
                     {n(S::sideLaugh2),
                      {when("Right Turn - laugh"), play(2), waitClip, clip(0), lead(0.4f), start,
                       waitClip, halt, advance, lead(2.9f)}},
                 }});
    return t;
}

// jappearance names no state, so it goes once the source is silent, which the Stop of the Hold
// before it brings about. Sound 2 takes over from sound 1 after 0.2 s, and laugh01 waits for it to
// end as well as for its own state.
const DollTable& jackInTheBox() {
    using S = HauntedJackInTheBoxDoll::iterationsName;
    static const DollTable t = checked(
        {.steps = {
             {n(S::jmusic), {hold({"Box Handle"}, 0)}},
             {n(S::jappearance), {when(), play(1), lead(0.2f), play(2), advance}},
             {n(S::laugh01), {when("Char - Seek"), clip(3), lead(1.2f), start, advance}},
             {n(S::dslam),
              {when("Char / Box - End"), play(4), lead(0.6f), play(1), lead(0.5f), restart}},
         }});
    return t;
}

// Only neckTurn looks at the animator; the six steps after it keep time by leads and clip lengths,
// so changing one of those shifts what follows until neckTurn waits again.
const DollTable& demonic() {
    using S = HauntedDemonicDoll::iterationsName;
    static const DollTable t = checked(
        {.steps = {
             {n(S::neckTurn),
              {when("Look right"), clip(0), volume(0.4f), start, waitClip, halt, advance}},
             {n(S::_return), {lead(1.55f), clip(1), start, waitClip, advance}},
             {n(S::subtleLaugh), {lead(0.6f), play(2), say("Laugh"), waitClip, halt, advance}},
             {n(S::neckturn02), {clip(0), volume(0.4f), start, waitClip, halt, advance}},
             {n(S::_return2), {lead(1.55f), clip(1), start, waitClip, halt, advance}},
             {n(S::seek), {volume(0.4f), clip(3), start, waitClip, halt, advance}},
             {n(S::demonicMov), {lead(1), clip(4), start, waitClip, halt, advance}},
         }});
    return t;
}

// A lead in front of a when is repeated with it: if headMov finds the source busy after 1.5 s, the
// next pass waits 1.5 s again. headMov22 starts sound 1 three times, half a second apart, as start
// replays the clip that play left on the source.
const DollTable& laughing() {
    using S = HauntedLaughingDoll::iterationsName;
    static const DollTable t =
        checked({.steps = {
                     {n(S::swinging), {hold({"Swinging"}, 0)}},
                     {n(S::headMov), {lead(1.5f), when(), play(1), lead(2.5f), advance}},
                     {n(S::swinging0), {hold({"Swinging 0"}, 0)}},
                     {n(S::sloMoLaugh), {lead(1.8f), when(), play(2), lead(4), advance}},
                     {n(S::swinging1), {hold({"Swinging 1"}, 0)}},
                     {n(S::headMov2), {when(), play(3), advance}},
                     {n(S::headMov22),
                      {when(), play(1), lead(0.5f), halt, start, lead(0.5f), halt, start, restart}},
                 }});
    return t;
}

// The whenNext cues fire while the animator is still blending into the state, earlier than a plain
// when would. creepiness2 looks for its state once per 3.6 s wait, not each frame.
const DollTable& ventriloquist() {
    using S = HauntedVentriloquistDoll::iterationsName;
    static const DollTable t = checked(
        {.steps = {
             {n(S::creepiness), {when("Creepiness#1 PART 1"), lead(0.4f), play(0), advance}},
             {n(S::creepiness2), {lead(3.6f), when("Creepiness2"), play(1), advance}},
             {n(S::standup), {whenNext("STAND UP"), play(2), advance}},
             {n(S::totalHaunted), {whenNext("Creepiness#3"), clip(3), lead(0.5f), start, advance}},
         }});
    return t;
}

// headBug has no advance, so it repeats, adding one head each time its state plays and the source
// is silent. The count goes 1, 2, 3, and at 3 _soundLoop sets both step and count to 0.
const DollTable& baby() {
    using S = HauntedBabyDoll::iterationsName;
    static const DollTable t =
        checked({.steps =
                     {
                         {n(S::contorsionSound), {when("Bug"), play(0), advance}},
                         {n(S::demonicSound), {lead(0.6f), when(), play(1), advance}},
                         {n(S::headBug), {when("HeadBug"), play(0), lead(0.5f), countHead}},
                     },
                 .startVolume = 0.3f,
                 .headsToRestart = 3});
    return t;
}

const DollTable& none() {
    static const DollTable t;
    return t;
}

}  // namespace dolls

void HauntedDoll::Awake() {
    _audioSource = GetComponent<AudioSource>();
    if (table_->startVolume >= 0 && _audioSource) _audioSource.get()->volume = table_->startVolume;
}

void HauntedDoll::Start() {
    StartCoroutine("_soundLoop");
}

Co HauntedDoll::_soundLoop() {
    Animator* thisAnim = GetComponent<Animator>();
    if (!thisAnim || !_audioSource) {
        Log::warning(type().name + " on '" + gameObject()->path() +
                     "': needs an Animator and an AudioSource on its object; it stays silent");
        co_return;
    }
    // The doll's object may lose its source or its animator while it performs.
    for (Ref<Animator> anim(thisAnim); _audioSource && anim; thisAnim = anim.get()) {
        // This call also clamps counter_, so the index below relies on it having come first and
        // returned false.
        if (!passAtOnce(*thisAnim)) {
            // Child sequences are awaited from named locals: g++ 12 frees a temporary's twice.
            Co step = runStep(anim, table_->steps[size_t(counter_)]);
            co_await step;
        }
        if (table_->headsToRestart > 0 && heads_ == table_->headsToRestart) counter_ = heads_ = 0;
        // Without this frame a waiting doll would loop here without end.
        co_await nextFrame();
    }
}

bool HauntedDoll::passAtOnce(Animator& thisAnim) {
    if (table_->steps.empty()) return true;
    // counter_ is a reflected field, so it may arrive with a value outside the table; with 3
    // steps, 9 becomes 2.
    counter_ = std::clamp(counter_, 0, int(table_->steps.size()) - 1);
    const DollOp& first = table_->steps[size_t(counter_)].ops.front();
    if (first.kind == K::When) return !met(thisAnim, first);
    // Playing the sound again whenever it has run out keeps it going without the source's own
    // looping. Once none of the states plays, false lets runStep stop it and advance.
    if (first.kind != K::Hold || !inAny(thisAnim, first)) return false;
    if (idle()) play(first.sound);
    return true;
}

bool HauntedDoll::met(const Animator& thisAnim, const DollOp& when) const {
    return idle() &&
           (!when.state || stateIs(thisAnim, Animator::StringToHash(when.state), when.next));
}

bool HauntedDoll::inAny(const Animator& thisAnim, const DollOp& hold) const {
    return std::any_of(hold.states.begin(), hold.states.end(),
                       [&](const char* s) { return stateIs(thisAnim, Animator::StringToHash(s)); });
}

// Runs a step to its end or to the first unmet When. It walks the step it was given, not counter_,
// so operations behind an Advance still run.
Co HauntedDoll::runStep(Ref<Animator> anim, const DollStep& step) {
    AudioSource& source = *_audioSource.get();
    for (const DollOp& op : step.ops) {
        switch (op.kind) {
            case K::When:
                if (!anim || !met(*anim.get(), op)) co_return;
                break;
            // Both branches end the step, so an operation placed behind a Hold in a table would
            // not run.
            case K::Hold:
                if (!anim) co_return;
                if (inAny(*anim.get(), op)) {
                    if (idle()) play(op.sound);
                } else {
                    source.Stop();
                    __nextIteration();
                    co_await nextFrame();
                }
                co_return;
            case K::Lead:
                co_await wait(op.value);
                break;
            case K::Play:
                play(op.sound);
                break;
            case K::Clip:
                setClip(op.sound);
                break;
            case K::Start:
                if (source.clip) source.Play();
                break;
            case K::WaitClip:
                co_await wait(clipLength(source.clip));
                break;
            case K::Stop:
                source.Stop();
                break;
            case K::Volume:
                source.volume = op.value;
                break;
            case K::Say:
                Log::info(op.state);
                break;
            case K::Advance:
                __nextIteration();
                co_await nextFrame();
                break;
            case K::Restart:
                counter_ = 0;
                break;
            case K::CountHead:
                ++heads_;
                break;
        }
        // The reference taken at the top is used by the next operation, so the source is checked
        // again after each one that may have waited.
        if (!_audioSource) co_return;  // gone while the step waited
    }
}

void HauntedDoll::__nextIteration() {
    // At least 1, so that an empty table does not divide by zero. With 7 steps, 6 goes on to 7 % 7
    // = 0.
    const int steps = std::max<int>(1, int(table_->steps.size()));
    counter_ = (counter_ + 1) % steps;
}

// A missing source counts as not idle, so no When is met without one.
bool HauntedDoll::idle() const {
    const AudioSource* s = _audioSource.get();
    return s && !s->isPlaying();
}

// The short name is compared, so the tables give state names without a layer in front.
bool HauntedDoll::stateIs(const Animator& thisAnim, int hash, bool next) const {
    const AnimatorStateInfo info =
        next ? thisAnim.GetNextAnimatorStateInfo(0) : thisAnim.GetCurrentAnimatorStateInfo(0);
    return info.shortNameHash == hash;
}

AudioClip* HauntedDoll::sound(int index) {
    if (index >= 0 && size_t(index) < sounds.size() && sounds[size_t(index)])
        return sounds[size_t(index)].get();
    scares::warnMissing(*this, *gameObject(), "sound " + std::to_string(index) + " in sounds");
    return nullptr;
}

void HauntedDoll::setClip(int index) {
    AudioSource* s = _audioSource.get();
    // A sound that cannot be found leaves the previous clip in place.
    if (AudioClip* c = s ? sound(index) : nullptr) s->clip = c;
}

void HauntedDoll::play(int index) {
    AudioSource* s = _audioSource.get();
    if (AudioClip* c = s ? sound(index) : nullptr) {
        s->clip = c;
        s->Play();
    }
}

void HauntedHalloweenDoll::Awake() {
    // The base version must still run, as it finds the source and sets the starting volume.
    HauntedDoll::Awake();
    sideLaugh = Animator::StringToHash("Left Turn - laugh 0");
    sideLaugh2 = Animator::StringToHash("Right Turn - laugh");
    c1 = Animator::StringToHash("CL");
    c2 = Animator::StringToHash("CL1");
    c3 = Animator::StringToHash("CL2");
    c4 = Animator::StringToHash("CL3");
}

void HauntedDemonicDoll::Awake() {
    HauntedDoll::Awake();
    neckTurn = Animator::StringToHash("Look right");
    neckBack = Animator::StringToHash("Return");
    evilLaugh = Animator::StringToHash("Subtle Laugh");
    lookLeft = Animator::StringToHash("Look left");
    neckBack2 = Animator::StringToHash("Return from look left");
    seek = Animator::StringToHash("Seek");
    demonicMov = Animator::StringToHash("Creepy Movement");
}

// True on each path, so runStep is not reached with the empty table. A sound under way is left to
// finish even if the state changes. laughed_ is cleared only when a silent pass finds another
// state, which arms one laugh for the next "Breath".
bool HauntedMonkeyDoll::passAtOnce(Animator& thisAnim) {
    static const int breath = Animator::StringToHash("Breath");
    if (!idle()) return true;
    if (!stateIs(thisAnim, breath)) {
        laughed_ = false;
        play(0);
    } else if (!laughed_) {
        play(RandomF::Range(1, 3));
        laughed_ = true;
    }
    return true;
}
