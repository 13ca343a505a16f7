/*
 * Decides whether an opening count calls for the question, builds the dialog from UI elements in
 * code, and handles the three answers. Init leads to showDialog, whose buttons call back into
 * Rate, Later or Never, and all three end in close. The dialog_ reference is the only private
 * state: while it holds an object, Init does nothing.
 */
#include "platform/app/RateGamePrompt.h"

#include <algorithm>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace engine {

namespace {

constexpr Vector2 kPanelSize{520, 200};  // [px]
constexpr Vector2 kButtonSize{150, 44};  // [px]
constexpr float kButtonRow = -55;        // [px] below the panel's centre
constexpr float kButtonGap = 170;        // [px] between button centres

GameObject* element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
    return RectTransform::CreateElement(name, parent, at, size);
}

void addButton(GameObject* panel, const char* caption, float x, std::function<void()> answer) {
    GameObject* go = element(caption, panel, {x, kButtonRow}, kButtonSize);
    go->AddComponent<UIImage>();
    go->AddComponent<UIText>()->setText(caption);
    go->AddComponent<UIButton>()->onClick.AddListener(std::move(answer));
}

}  // namespace

// A stored 1 wins over a match in askAt. With the default list, opening 15 asks and 16 does not; a
// listed opening that was missed is not made up for later.
bool RateGamePrompt::wantsToAsk(int openingCount) const {
    if (PlayerPrefs::GetInt(neverKey, 0) == 1) return false;
    return std::find(askAt.begin(), askAt.end(), openingCount) != askAt.end();
}

void RateGamePrompt::Init(int openingCount) {
    if (asking() || !wantsToAsk(openingCount)) return;
    Log::info("Rate prompt: asking at opening " + std::to_string(openingCount));
    showDialog();
}

void RateGamePrompt::showDialog() {
    GameObject* root = GameObject::Create("RateGameDialog", gameObject());
    root->AddComponent<Canvas>()->sortingOrder = 1000;  // above the game's own menus
    GameObject* panel = element("Panel", root, {0, 0}, kPanelSize);
    panel->AddComponent<UIImage>()->color = Color(0, 0, 0, 0.85f);
    element("Question", panel, {0, 40}, {kPanelSize.x - 40, 60})
        ->AddComponent<UIText>()
        ->setText(question);
    // The centres lie at -170, 0 and 170, so buttons 150 wide stand 20 px apart and the row takes
    // 490 of the panel's 520 px.
    addButton(panel, "Rate", -kButtonGap, [this] { Rate(); });
    addButton(panel, "Later", 0, [this] { Later(); });
    addButton(panel, "Never", kButtonGap, [this] { Never(); });
    dialog_ = root;
}

// The answers can be called with no dialog up, so the object is tested before it is destroyed.
void RateGamePrompt::close() {
    if (GameObject* d = dialog_.get()) Destroy(d);
    dialog_.reset();
}

void RateGamePrompt::Rate() {
    Log::info("Rate prompt: the player chose to rate the game");
    PlayerPrefs::SetInt(neverKey, 1);
    close();
}

void RateGamePrompt::Later() {
    Log::info("Rate prompt: asked again later");
    close();
}

void RateGamePrompt::Never() {
    Log::info("Rate prompt: the player chose never to be asked");
    PlayerPrefs::SetInt(neverKey, 1);
    close();
}

}  // namespace engine
