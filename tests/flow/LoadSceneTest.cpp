// The progress-bar loader: started only by a menu, its bar follows the load while isLoading.
#include "flow/FlowTest.h"
#include "flow/LoadScene.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using namespace flowtest;

namespace {

class ProgressBar : public FlowTest {
protected:
    ProgressBar() {
        // The bar is the loader's child, so keeping the loader keeps the bar.
        scene("Menu", R"({"id": "loader", "components": [
                            {"type": "LoadScene", "levelName": "Next",
                             "lineBar": {"ref": "loader/bar", "component": "UIImage"}}],
                          "children": [{"id": "bar", "components": [
                            {"type": "RectTransform", "sizeDelta": [300, 20]},
                            {"type": "UIImage"}]}]})");
        scene("Next", R"({"id": "floor"})");
        buildList(R"(["Menu", "Next"])");
        boot("Menu");
        loader = GameObject::Find("loader")->GetComponent<LoadScene>();
        bar = GameObject::Find("loader/bar")->GetComponent<RectTransform>();
    }
    LoadScene* loader = nullptr;
    RectTransform* bar = nullptr;
};

TEST_F(ProgressBar, FollowsTheLoadOnlyWhileLoading) {
    rt.runFrames(frames(2));
    EXPECT_EQ(active(), "Menu");  // _Start is not run by itself
    EXPECT_EQ(loader->async, nullptr);
    loader->isLoading = true;  // the menu may set the flag before the load exists
    rt.tick();
    EXPECT_EQ(bar->sizeDelta, Vector2(300, 20));

    loader->isLoading = false;
    loader->StartCoroutine("_Start");
    ASSERT_NE(loader->async, nullptr);
    loader->async->allowSceneActivation = false;  // hold the load at 0.9
    rt.runFrames(3);
    EXPECT_FLOAT_EQ(loader->async->progress(), 0.9f);
    EXPECT_EQ(bar->sizeDelta, Vector2(300, 20));  // not loading: the bar does not move

    loader->isLoading = true;
    rt.tick();
    EXPECT_NEAR(bar->sizeDelta.x, 722 * 0.9f, 1e-3);
    EXPECT_EQ(bar->sizeDelta.y, 20);
    EXPECT_EQ(active(), "Menu");

    DontDestroyOnLoad(loader->gameObject());  // to see how _Start ends
    loader->async->allowSceneActivation = true;
    rt.runFrames(2);
    EXPECT_EQ(active(), "Next");
    EXPECT_TRUE(loader->async->isDone());
    EXPECT_FALSE(loader->isLoading);
}

}  // namespace
