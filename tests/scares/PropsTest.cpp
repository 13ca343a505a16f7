// The scare props: the dissolve's power and its end action on time, a request withdrawn in the
// same frame, the trigger volumes (one-shot, flipping, teleport pairs), the sparks' timers and
// the falling prop's sound threshold.
#include <memory>

#include "ScaresTest.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "scares/DissolveRuns.h"
#include "scares/SceneTriggers.h"
#include "scares/Sparks.h"
#include "scares/mn_FallingObject.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Follows scare props along the game clock in frames of 1/60 s, and calls trigger and collision
// hooks by hand in place of physics. Props that run on a clock are set up on inactive objects and
// then switched on. Destroyed objects disappear at the end of a frame, so the tests hold a Ref to
// whatever is to vanish and tick before asking whether it is gone. The fixture owns the material
// and the pattern; figures get plain pointers to them.
class Props : public ScaresTest {
protected:
    Props() {
        body_ = Material::Create(Shader::Find("Standard"));
        pattern_ = Texture2D::Create("noise", 4, 4);
    }
    // A figure whose material can take the dissolve look.
    template <class T>
    T* figure(const char* name = "Figure") {
        // Inactive until the caller switches it on, so that the component starts with its shader,
        // pattern and colour in place, and with any field the test changes, such as LifeTime.
        GameObject* go = object(name, false);
        go->AddComponent<MeshRenderer>()->setSharedMaterial(body_.get());
        auto* d = go->AddComponent<T>();
        d->dissolveShader = Shader::Find("Custom/Dissolve");
        d->dissolvePattern = pattern_.get();
        d->dissolveEmissionColor = Color::red;
        return d;
    }
    static Material* look(Component* c) { return c->GetComponent<Renderer>()->material(); }
    static bool gone(const Ref<GameObject>& go) { return !go; }

    std::unique_ptr<Material> body_;
    std::unique_ptr<Texture2D> pattern_;
};

TEST_F(Props, TheDissolveBurnsDownAtItsPowerAndEndsOnTime) {
    auto* d = figure<DSAvto>();
    Ref<GameObject> go = d->gameObject();
    go->SetActive(true);
    const double t0 = Time::time;
    rt.tick();
    Material* m = look(d);
    EXPECT_EQ(m->shader()->name, "Custom/Dissolve");
    EXPECT_EQ(m->GetColor("_DissolveEmissionColor"), Color::red);
    EXPECT_FLOAT_EQ(m->GetFloat("_DissolveEmissionThickness"), -0.05f);
    EXPECT_EQ(m->GetTexture("_DissolveTex"), pattern_.get());
    const Vector2 offset = m->GetTextureOffset("_DissolveTex");
    EXPECT_TRUE(offset.x >= 1 && offset.x <= 10 && offset.y >= 1 && offset.y <= 10);
    runTo(t0 + 1);
    // The power falls from 0.65 by 0.0783 a second, so about 0.572 is left after 1 s; the
    // tolerance is the fall of some two frames.
    EXPECT_NEAR(m->GetFloat("_DissolvePower"), 0.65f - 0.1f * 0.7833269f, 0.003f);
    // At 5 s the power is still about 0.26, above the 0.2 where a run ends by itself, so it is the
    // lifetime that removes the figure here.
    runTo(t0 + 5.05);
    ASSERT_FALSE(gone(go));
    runTo(t0 + 5.2);
    EXPECT_TRUE(gone(go));
}

TEST_F(Props, ARunThatEndsByItselfNoLongerCountsItsLifetime) {
    auto* d = figure<DSAvto>();
    d->LifeTime = 7;  // past where the power falls below 0.2, about 5.75 s
    Ref<GameObject> go = d->gameObject();
    go->SetActive(true);
    rt.runFor(6);
    EXPECT_FALSE(d->dissolve);
    const float counted = d->RespawnTime;
    EXPECT_NEAR(counted, 5.75f, 0.05f);
    // Carries the run to 8 s, past the lifetime of 7 s: a counter still going would have removed
    // the figure by then.
    rt.runFor(2);
    EXPECT_FLOAT_EQ(d->RespawnTime, counted);
    EXPECT_FALSE(gone(go));
}

TEST_F(Props, SSSInTheSameFrameAsSSWithdrawsTheRequest) {
    struct Case {
        bool withdraw;
    } cases[] = {{true}, {false}};
    for (const Case& c : cases) {
        auto* ds = figure<DS>();
        auto* ds1 = figure<DS1>("Figure1");
        ds1->zvuk1 = object("Sound1");
        auto* zvukCollider = ds1->zvuk1->AddComponent<BoxCollider>();
        ds->gameObject()->SetActive(true);
        ds1->gameObject()->SetActive(true);
        rt.tick();
        for (DissolveRun* d : {static_cast<DissolveRun*>(ds), static_cast<DissolveRun*>(ds1)}) {
            d->SendMessage("SS");
            if (c.withdraw) d->SendMessage("SSS");
        }
        // The sound object's collider goes off with the request and stays off even when SSS
        // withdraws it.
        EXPECT_FALSE(zvukCollider->enabled());
        EXPECT_FALSE(ds->dissolve);  // never in the frame of the request
        rt.tick();
        EXPECT_EQ(ds->dissolve, !c.withdraw);
        EXPECT_EQ(ds1->dissolve, !c.withdraw);
        // A second later nothing has changed: a withdrawn request does not come back late, and a
        // kept one is still burning.
        rt.runFor(1);
        EXPECT_EQ(ds->dissolve, !c.withdraw);
        for (Component* d : {static_cast<Component*>(ds), static_cast<Component*>(ds1)})
            Destroy(d->gameObject());
        rt.tick();
    }
}

TEST_F(Props, ADissolveWithoutItsShaderPropertiesIsLoggedAndStops) {
    auto* d = figure<DSAvto>();
    d->dissolveShader = nullptr;  // the plain Standard material stays
    LogCapture log;
    d->gameObject()->SetActive(true);
    rt.runFor(1);
    EXPECT_TRUE(log.contains("has no such property"));
    // One second is far short of the lifetime and of the power's end, so it is the missing
    // property that stopped the run.
    EXPECT_FALSE(d->dissolve);
}

TEST_F(Props, TriggerVolumes) {
    Collider* p = player();
    Collider* monster = player("Monstr");
    auto* lightning = object("Molniya")->AddComponent<TriggerMolniya>();
    lightning->onl = object("Flash", false);
    lightning->offl = object("Dark");
    auto* once = object("Once")->AddComponent<Trigger2OnOff>();
    once->onl = object("A", false), once->onl1 = object("B", false), once->offl = object("C");
    rt.tick();
    lightning->OnTriggerEnter(monster);
    // The monster's entry must not flip the pair, or the player's first entry below would switch
    // the flash off.
    EXPECT_FALSE(lightning->onl->activeSelf());
    for (bool flash : {true, false, true}) {
        lightning->OnTriggerEnter(p);
        EXPECT_EQ(lightning->onl->activeSelf(), flash);
        EXPECT_EQ(lightning->offl->activeSelf(), !flash);
    }
    Ref<GameObject> onceObject = once->gameObject();
    once->OnTriggerEnter(p);
    // Switched back on by hand so that a second run of the trigger would show: it would turn offl
    // off again.
    once->offl->SetActive(true);
    once->OnTriggerEnter(p);  // before it is gone at the end of the frame
    EXPECT_TRUE(once->onl->activeSelf() && once->onl1->activeSelf());
    EXPECT_TRUE(once->offl->activeSelf());
    rt.tick();
    EXPECT_TRUE(gone(onceObject));
}

TEST_F(Props, ATeleportPairMovesThePlayerOnceAndBothAreGone) {
    Teleport* ends[2];
    for (int i = 0; i < 2; ++i) {
        ends[i] = object(i ? "There" : "Here")->AddComponent<Teleport>();
        ends[i]->transform()->setPosition({float(i) * 20, 0, 5});
        ends[i]->SaundTeleport = quietSource(ends[i]->gameObject());
        ends[i]->TeleportSaund = clip("whoosh", 0.5);
    }
    ends[0]->target = ends[1];
    ends[1]->target = ends[0];
    Ref<GameObject> here = ends[0]->gameObject(), there = ends[1]->gameObject();
    Collider* p = player();
    rt.tick();
    ends[0]->OnTriggerEnter(p);
    EXPECT_EQ(p->transform()->position(), Vector3(20, 0, 5));
    // Were this end still working, it would send the player back to (0, 0, 5) and play a second
    // sound.
    ends[1]->OnTriggerEnter(p);  // arriving in the other one, before both are gone
    EXPECT_EQ(p->transform()->position(), Vector3(20, 0, 5));
    EXPECT_EQ(heard.size(), 1u);
    rt.tick();
    EXPECT_TRUE(gone(here) && gone(there));
}

TEST_F(Props, SparkTimersRevealAndRemoveOnTime) {
    auto* swap = object("Swap", false)->AddComponent<Sparks06Des>();
    // Both times count from the switch-on: the candle goes at 1 s and the fire shows at 2 s, not
    // at 1 + 2 = 3 s.
    swap->Vrema = 1, swap->Vrema1 = 2;
    swap->OBJTrue = object("Fire", false);
    swap->OBJFalse = object("Candle");
    Ref<GameObject> candle = swap->OBJFalse;
    auto* life = object("Spark", false)->AddComponent<Sparks01>();
    life->LifeTime = 1.5f;
    Ref<GameObject> spark = life->gameObject();
    swap->gameObject()->SetActive(true);
    spark->SetActive(true);
    const double t0 = Time::time;
    runTo(t0 + 0.95);
    EXPECT_FALSE(gone(candle));
    runTo(t0 + 1.05);
    EXPECT_TRUE(gone(candle));
    EXPECT_FALSE(gone(spark));
    runTo(t0 + 1.6);
    EXPECT_TRUE(gone(spark));
    EXPECT_FALSE(swap->OBJTrue->activeSelf());
    runTo(t0 + 2.05);
    EXPECT_TRUE(swap->OBJTrue->activeSelf());
}

TEST_F(Props, AFallingPropKnocksOnlyWhenItHitsFasterThan2MetresASecond) {
    GameObject* go = object("Bottle", false);
    go->AddComponent<BoxCollider>();
    go->AddComponent<Rigidbody>();
    auto* source = go->AddComponent<AudioSource>();
    auto* prop = go->AddComponent<mn_FallingObject>();
    prop->m_BounceSounds.emplace_back(clip("knock", 0.2));
    go->SetActive(true);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_FLOAT_EQ(source->dopplerLevel, 0);
    EXPECT_FLOAT_EQ(go->GetComponent<Rigidbody>()->maxAngularVelocity(), 100);
    Time::timeScale = 0.5f;
    // The limit itself is silent: 2.0 gives no knock and 2.01 gives one.
    for (float speed : {1.0f, 2.0f, 2.01f, 5.0f}) {
        Collision hit;
        hit.relativeVelocity = {0, -speed, 0};
        const size_t before = heard.size();
        prop->OnCollisionEnter(hit);
        EXPECT_EQ(heard.size() - before, speed > 2 ? 1u : 0u) << speed;
    }
    // The pitch follows the time scale, so a knock in slow motion at 0.5 sounds at half pitch.
    EXPECT_FLOAT_EQ(source->pitch, 0.5f);
    // The time scale is static and not part of the fixture, so it is put back here; the checks
    // above do not return early, so this is reached even when one fails.
    Time::timeScale = 1;
}

}  // namespace
