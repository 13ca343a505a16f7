#pragma once
// The photo camera: takes a picture of the screen on a button (its operation TakeScrShot, bound in
// the level data) or a desktop key, keeps it as "IMG_" + n + ".png" in the data folder, counts the
// photos in "CountScreen", and shows the latest few as a thumbnail strip along the bottom-right
// of the screen. Photo i (0 <= i < count) is the file "IMG_" + i + ".png".
//
// Headless there is no picture to take: the photo is then the main camera's background colour at
// the screen's size (the clear view), so demo runs and tests still leave real files behind.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"

class CaptueCamera : public engine::Behaviour {
public:
    static constexpr const char* keyCount = "CountScreen";

    int showCount = 3;                                // latest photos in the strip; 0 = no strip
    float thumbWidth = 160;                           // [px] width of one thumbnail
    float margin = 10;                                // [px] around and between thumbnails
    int drawDepth = -500;                             // GUI depth: above the HUD, under the fader
    engine::KeyCode shotKey = engine::KeyCode::None;  // desktop key for a photo; None: button only

    // The file of photo i in the data folder.
    static std::string photoPath(int index);

    // Loads the latest photos for the strip. Photos the count lists but the disk lacks (or
    // cannot decode) are skipped with a warning.
    void Start() override;
    void Update() override;
    void OnGUI() override;
    // A shot cut short by switching the object off must not leave the strip hidden.
    void OnDisable() override { hidden_ = false; }

    // Takes the picture the frame after the call, so that the strip is not in it. A file that
    // cannot be written is a warning naming it, and the count stays.
    void TakeScrShot();

    // The thumbnails shown, oldest first (at most showCount).
    const std::vector<std::shared_ptr<engine::Texture2D>>& thumbnails() const { return thumbs_; }

    ENGINE_REFLECT(CaptueCamera, FIELDS(showCount, thumbWidth, margin, drawDepth, shotKey),
                   OPS(TakeScrShot))

private:
    engine::Co Shoot();
    void keepThumbnail(std::shared_ptr<engine::Texture2D> photo, bool newest);
    bool hidden_ = false;  // the strip stays out of the picture being taken
    std::vector<std::shared_ptr<engine::Texture2D>> thumbs_;
};
