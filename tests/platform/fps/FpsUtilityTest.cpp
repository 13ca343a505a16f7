// The delayed call ends with its owner; the random clip comes from the list at a pitch within
// the range.
#include <memory>
#include <set>

#include "FpsTestSupport.h"
#include "platform/audio/Audio.h"

using namespace engine;
using namespace fpstest;

TEST_F(FpsTest, CallAfterFiresOnceAtItsTimeAndEndsWithItsOwner) {
    int calls = 0, orphaned = 0;
    GameObject* owner = GameObject::Create("owner");
    auto* b = owner->AddComponent<EventProbe>();
    // The probe serves only as a behaviour to own the call. The lambda refers to locals, so those
    // must outlive the call.
    EXPECT_TRUE(callAfter(b, 0.5f, [&] { ++calls; }));
    rt.runFor(0.45);
    EXPECT_EQ(calls, 0);
    // Runs far past the due time, so a call that repeated would be counted twice.
    rt.runFor(1);
    EXPECT_EQ(calls, 1);

    callAfter(b, 0.5f, [&] { ++orphaned; });
    // Deactivating the object is enough to drop the call; it need not be destroyed.
    owner->SetActive(false);
    rt.runFor(1);
    EXPECT_EQ(orphaned, 0);
    EXPECT_FALSE(callAfter(nullptr, 0.1f, [&] { ++orphaned; }));
}

TEST_F(FpsTest, RandomClipComesFromTheListAtAPitchInTheRange) {
    auto a = AudioClip::Create("a", 44100, 1, 44100);
    auto c = AudioClip::Create("c", 44100, 1, 44100);
    std::vector<Ref<AudioClip>> clips = {a.get(), Ref<AudioClip>(), c.get()};
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    std::set<std::string> picked;
    // With even picks, the chance that 40 draws miss one of the two clips is 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        AudioClip* clip = playRandomClip(source, clips, {1, 1.5f});
        ASSERT_NE(clip, nullptr) << "the unset entry is skipped";
        picked.insert(clip->assetName);
        EXPECT_GE(source->pitch, 1);
        EXPECT_LE(source->pitch, 1.5f);
    }
    EXPECT_EQ(picked.size(), 2u);
    EXPECT_TRUE(source->isPlaying());
    // A list with nothing but unset entries gives null instead of searching on for a clip.
    EXPECT_EQ(playRandomClip(source, {Ref<AudioClip>()}, {1, 1}), nullptr);
    EXPECT_EQ(playRandomClip(nullptr, clips, {1, 1}), nullptr);
}
