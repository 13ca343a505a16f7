#pragma once
// The haunted dolls: each doll's animation state machine plays its performance by itself, over
// and over; the doll watches which state plays and voices it, walking a numbered list of steps
// (its `iterationsName`) and starting again at step 0 at the end. A step's condition that is not
// met costs a frame and is tried again, so the sounds keep in step with the movements however
// long each one takes. The steps are data (DollStep): each member is its name and its table.
#include <initializer_list>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

namespace dolls {

// One thing a step does, in order. "Play k" makes sound k the clip and starts it; "idle" means
// the doll's source is silent; "the state" is layer 0's current state, "the next state" the one
// it is blending into.
struct DollOp {
    enum class Kind {
        When,      // the state (or the next state) is `state`, if one is named, and idle; else
                   // the pass ends here and the step is tried again
        Hold,      // while the state is one of `states`: keep sound k sounding, one check a
                   // pass; otherwise stop and advance
        Lead,      // wait `seconds`
        Play,      // play k
        Clip,      // make sound k the clip
        Start,     // start the clip from its beginning
        WaitClip,  // wait for the length of the clip
        Stop,
        Volume,   // the source's volume becomes `seconds`' value
        Say,      // `state` to the developer log
        Advance,  // the step counter goes on (the last step to the first), then a frame
        Restart,  // the step counter back to 0
        CountHead,
    };
    Kind kind;
    int sound = 0;
    float value = 0;  // [s] for Lead; the volume for Volume
    const char* state = nullptr;
    bool next = false;  // When watches the next state
    std::vector<const char*> states = {};
};

struct DollStep {
    int name;  // the member's iterationsName value, in table order
    std::vector<DollOp> ops;
};

struct DollTable {
    std::vector<DollStep> steps;
    float startVolume = -1;  // set on the source when the doll is created; < 0 leaves it
    int headsToRestart = 0;  // after a pass with this many head counts: back to step 0
};

}  // namespace dolls

class HauntedDoll : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::AudioClip>> sounds;  // the step tables name them by index
    engine::Ref<engine::AudioSource> _audioSource;       // its own, found when created

    void Awake() override;
    void Start() override;
    engine::Co _soundLoop();

    ENGINE_REFLECT(HauntedDoll, FIELDS(sounds, _audioSource), OPS(_soundLoop))

protected:
    explicit HauntedDoll(const dolls::DollTable& table) : table_(&table) {}
    HauntedDoll(const HauntedDoll&) = default;

    // A pass that only looks (its condition not met, a sound kept going) is done here, with no
    // sequence of its own, so a waiting doll allocates nothing a frame; false when the step
    // must run. The monkey, which has no steps, does all of its work here.
    virtual bool passAtOnce(engine::Animator& thisAnim);
    bool idle() const;
    bool stateIs(const engine::Animator& thisAnim, int hash, bool next = false) const;
    void play(int sound);
    int counter_ = 0;  // the step counter, under the member's own field name

private:
    engine::Co runStep(engine::Ref<engine::Animator> anim, const dolls::DollStep& step);
    bool met(const engine::Animator& thisAnim, const dolls::DollOp& when) const;
    bool inAny(const engine::Animator& thisAnim, const dolls::DollOp& hold) const;
    void __nextIteration();  // the step counter goes on; the step then waits a frame
    void setClip(int sound);
    engine::AudioClip* sound(int index);
    const dolls::DollTable* table_;
    int heads_ = 0;
};

namespace dolls {
const DollTable& halloween();
const DollTable& jackInTheBox();  // also Igor's
const DollTable& demonic();
const DollTable& laughing();
const DollTable& ventriloquist();
const DollTable& baby();
const DollTable& none();
}  // namespace dolls

// The Halloween and demonic dolls keep their watched states' hashes as fields.
struct HalloweenHashes {
    int sideLaugh = 0, sideLaugh2 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};
struct DemonicHashes {
    int neckTurn = 0, neckBack = 0, evilLaugh = 0, lookLeft = 0, neckBack2 = 0, seek = 0,
        demonicMov = 0;
};

// clang-format off
class HauntedHalloweenDoll : public HauntedDoll, public HalloweenHashes {
public:
    enum class iterationsName { sideLaugh, laughBig, sideLaugh2 };
    HauntedHalloweenDoll() : HauntedDoll(dolls::halloween()) {}
    void Awake() override;
    ENGINE_REFLECT(HauntedHalloweenDoll, BASE(HauntedDoll) FIELD_AS(counter_, "_iterations") FIELDS(sideLaugh, sideLaugh2, c1, c2, c3, c4))
};
class HauntedDemonicDoll : public HauntedDoll, public DemonicHashes {
public:
    enum class iterationsName { neckTurn, _return, subtleLaugh, neckturn02, _return2, seek, demonicMov };
    HauntedDemonicDoll() : HauntedDoll(dolls::demonic()) {}
    void Awake() override;
    ENGINE_REFLECT(HauntedDemonicDoll, BASE(HauntedDoll) FIELD_AS(counter_, "_iterations") FIELDS(neckTurn, neckBack, evilLaugh, lookLeft, neckBack2, seek, demonicMov))
};
class HauntedJackInTheBoxDoll  : public HauntedDoll { public: enum class iterationsName { jmusic, jappearance, laugh01, dslam };                                         HauntedJackInTheBoxDoll()  : HauntedDoll(dolls::jackInTheBox()) {}  ENGINE_REFLECT(HauntedJackInTheBoxDoll, BASE(HauntedDoll) FIELD_AS(counter_, "_iterations")) };
class HauntedIgor              : public HauntedDoll { public: enum class iterationsName { jmusic, jappearance, laugh01, dslam };                                         HauntedIgor()              : HauntedDoll(dolls::jackInTheBox()) {}  ENGINE_REFLECT(HauntedIgor, BASE(HauntedDoll) FIELD_AS(counter_, "_iterations")) };
class HauntedLaughingDoll      : public HauntedDoll { public: enum class iterationsName { swinging, headMov, swinging0, sloMoLaugh, swinging1, headMov2, headMov22 }; HauntedLaughingDoll()      : HauntedDoll(dolls::laughing()) {}      ENGINE_REFLECT(HauntedLaughingDoll, BASE(HauntedDoll) FIELD_AS(counter_, "_iterations")) };
class HauntedVentriloquistDoll : public HauntedDoll { public: enum class iterationsName { creepiness, creepiness2, standup, totalHaunted };                               HauntedVentriloquistDoll() : HauntedDoll(dolls::ventriloquist()) {} ENGINE_REFLECT(HauntedVentriloquistDoll, BASE(HauntedDoll) FIELD_AS(counter_, "iterations")) };
class HauntedBabyDoll          : public HauntedDoll { public: enum class iterationsName { contorsionSound, demonicSound, headBug };                                     HauntedBabyDoll()          : HauntedDoll(dolls::baby()) {}          ENGINE_REFLECT(HauntedBabyDoll, BASE(HauntedDoll) FIELD_AS(counter_, "iterations")) };
// clang-format on

// No steps: its sound loops while it does not breathe, and it laughs once per "Breath".
class HauntedMonkeyDoll : public HauntedDoll {
public:
    HauntedMonkeyDoll() : HauntedDoll(dolls::none()) {}
    ENGINE_REFLECT(HauntedMonkeyDoll, BASE(HauntedDoll))

protected:
    bool passAtOnce(engine::Animator& thisAnim) override;

private:
    bool laughed_ = false;
};
