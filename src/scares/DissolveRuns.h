#pragma once
// The dissolving figures and props: when its run begins, the object's material takes the
// dissolve look and burns away a little every frame; the members with a lifetime run their end
// action once that long has passed since the begin. Members differ in what begins the run, what
// else happens then, and what the end action is.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "scares/Dissolve.h"

struct DissolveSteps {
    enum class Begin {
        Requested,   // the frame after `starts` is set (SS, or a wait of its own)
        OnStart,     // when the component starts
        FirstEntry,  // the player's first entry into its trigger volume
        Release,     // the primary button released over the object, each time
    };
    Begin begin = Begin::Requested;
    bool lifetime = true;  // counts RespawnTime and runs the end action after LifeTime
};

class DissolveRun : public engine::Behaviour, public scares::DissolveLook {
public:
    bool dissolve = false;      // the run is going
    bool start = false;         // a request to begin, taken at the next frame
    float LifeTime = 5.1f;      // [s] after the begin, the end action
    float RespawnTime = 0;      // [s] since the begin
    bool triggerEnter = false;  // the first entry has been taken

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    ENGINE_REFLECT(DissolveRun, FIELDS(dissolveShader, dissolvePattern, dissolveEmissionColor,
                                       dissolveSpeed, sliceAmount, dissolve, LifeTime, RespawnTime))

protected:
    explicit DissolveRun(DissolveSteps steps) : steps_(steps) {}
    DissolveRun(const DissolveRun&) = default;
    void request();     // begins at the next frame
    virtual void SS();  // the level's request
    void SSS();         // withdraws a request not yet taken
    void begin();
    virtual void begun() {}
    virtual void ended() { engine::Destroy(gameObject()); }
    // The end of the members with a sound object: it goes quiet and the prop is gone.
    void silenceAndGo(const engine::Ref<engine::GameObject>& zvuk);

private:
    engine::Material* material();
    DissolveSteps steps_;
    int requestedAt_ = -1;  // the frame of the request
    bool endDone_ = false;
};

// The members whose run begins by the level's request, and the trigger members' sounds.
class RequestedDissolve : public DissolveRun {
public:
    ENGINE_REFLECT(RequestedDissolve, BASE(DissolveRun) FIELD_AS(start, "starts") OPS(SS, SSS))

protected:
    using DissolveRun::DissolveRun;
};

class EntryDissolve : public DissolveRun {
public:
    engine::Ref<engine::AudioSource> source;
    engine::Ref<engine::AudioClip> flashLightClip;
    engine::Ref<engine::GameObject> zvuk;  // hidden at the end
    ENGINE_REFLECT(EntryDissolve,
                   BASE(DissolveRun) FIELDS(source, flashLightClip, zvuk, triggerEnter))

protected:
    using DissolveRun::DissolveRun;
    void begun() override { engine::playClip(source, flashLightClip); }
    void ended() override { silenceAndGo(zvuk); }
};

// clang-format off
class DS : public RequestedDissolve { public: DS() : RequestedDissolve(DissolveSteps{}) {} ENGINE_REFLECT(DS, BASE(RequestedDissolve)) };
class DS1 : public RequestedDissolve {
public:
    engine::Ref<engine::GameObject> zvuk, zvuk1;  // hidden at the end; its collider off at SS
    DS1() : RequestedDissolve(DissolveSteps{}) {}
    ENGINE_REFLECT(DS1, BASE(RequestedDissolve) FIELDS(zvuk, zvuk1))
protected:
    void SS() override;
    void ended() override { silenceAndGo(zvuk); }
};
class DSMassage : public RequestedDissolve {
public:
    engine::Ref<engine::GameObject> Elena;  // destroyed at the end
    DSMassage() : RequestedDissolve(DissolveSteps{}) {}
    engine::Co Dislov();  // 10 s, then the request
    ENGINE_REFLECT(DSMassage, BASE(RequestedDissolve) FIELDS(Elena) OPS(Dislov))
protected:
    void ended() override { engine::Destroy(Elena.get()); }
};
class DS02 : public DissolveRun {
public:
    engine::Ref<engine::GameObject> Effect02, ObjectMonstr;  // shown, destroyed at the end
    DS02() : DissolveRun({.begin = DissolveSteps::Begin::OnStart}) {}
    ENGINE_REFLECT(DS02, BASE(DissolveRun) FIELD_AS(start, "start") FIELDS(Effect02, ObjectMonstr))
protected:
    void ended() override;
};
class DSAvto : public DissolveRun { public: DSAvto() : DissolveRun({.begin = DissolveSteps::Begin::OnStart}) {} ENGINE_REFLECT(DSAvto, BASE(DissolveRun) FIELD_AS(start, "start")) };
class DSAvto1 : public DissolveRun {
public:
    engine::Ref<engine::GameObject> zvuk;  // shown at the begin
    DSAvto1() : DissolveRun({.begin = DissolveSteps::Begin::OnStart, .lifetime = false}) {}
    ENGINE_REFLECT(DSAvto1, BASE(DissolveRun) FIELD_AS(start, "start") FIELDS(zvuk))
protected:
    void begun() override { engine::show(zvuk); }
};
class DSTrigger : public EntryDissolve {
public:
    engine::Ref<engine::AudioSource> sourcee;  // plays flashLightClipp until the entry
    engine::Ref<engine::AudioClip> flashLightClipp;
    DSTrigger() : EntryDissolve({.begin = DissolveSteps::Begin::FirstEntry}) {}
    void Start() override;
    ENGINE_REFLECT(DSTrigger, BASE(EntryDissolve) FIELD_AS(start, "start") FIELDS(sourcee, flashLightClipp))
protected:
    void begun() override;
};
class DVTest : public DissolveRun {
public:
    bool mouseOver = false;
    engine::Ref<engine::GameObject> zvuk;  // hidden at the end
    DVTest() : DissolveRun({.begin = DissolveSteps::Begin::Release}) {}
    void OnPointerEnter() override { mouseOver = true; }
    void OnPointerExit() override { mouseOver = false; }
    // The press ends over the figure (a click, or a tap on a touch screen).
    void OnPointerUp() override;
    ENGINE_REFLECT(DVTest, BASE(DissolveRun) FIELD_AS(start, "start") FIELDS(mouseOver, zvuk))
protected:
    void ended() override { silenceAndGo(zvuk); }
};
class DVTriggerNOT    : public EntryDissolve { public: DVTriggerNOT()    : EntryDissolve({.begin = DissolveSteps::Begin::FirstEntry, .lifetime = false}) {} ENGINE_REFLECT(DVTriggerNOT, BASE(EntryDissolve) FIELD_AS(start, "start")) };
class DVTriggerProsto : public EntryDissolve { public: DVTriggerProsto() : EntryDissolve({.begin = DissolveSteps::Begin::FirstEntry}) {}                   ENGINE_REFLECT(DVTriggerProsto, BASE(EntryDissolve) FIELD_AS(start, "start")) };
// clang-format on
