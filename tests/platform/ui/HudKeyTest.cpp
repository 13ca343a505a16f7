// The on-screen key: held while its button is held, for controls that read only keys.
#include "UITestSupport.h"
#include "platform/physics/Collider.h"

using namespace engine;
using namespace uitest;

namespace {

// Calls the pointer handlers of a HudButton directly and reads the HudKey on the same object
// through Input::GetKey, GetKeyDown and GetKeyUp. The constructor ticks once before a test begins,
// and later ticks carry the key along: a press shows as down on the next frame and then as held,
// and a release shows as up on the frame after it.
class OnScreenKey : public UITest {
protected:
    OnScreenKey() {
        GameObject* go = GameObject::Create("E");
        go->AddComponent<BoxCollider>();
        button = go->AddComponent<HudButton>();
        key = go->AddComponent<HudKey>();
        key->key = KeyCode::E;
        rt.tick();
    }
    HudButton* button = nullptr;
    HudKey* key = nullptr;
};

TEST_F(OnScreenKey, TheKeyIsDownFromTheFrameAfterThePressUntilTheRelease) {
    button->OnPointerDown();
    EXPECT_FALSE(Input::GetKey(KeyCode::E)) << "as a keyboard's, from the next frame";
    rt.tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E));
    rt.tick();
    EXPECT_TRUE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::E));
    button->OnPointerUp();
    rt.tick();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

TEST_F(OnScreenKey, AQuickTapIsOnePressAndAKeyHeldAsTheButtonGoesIsLetGo) {
    button->OnPointerDown();
    button->OnPointerUp();
    rt.tick();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::E)) << "a tap between two frames is not lost";
    rt.tick();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::E));

    button->OnPointerDown();
    rt.tick();
    ASSERT_TRUE(Input::GetKey(KeyCode::E));
    // OnPointerUp is not called for this second press: hiding the object has to let the key go by
    // itself.
    key->gameObject()->SetActive(false);
    rt.tick();
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
}

}  // namespace
