/*
 * Saves numbered screenshots and keeps small copies of the latest ones for an on-screen strip.
 * Start rebuilds the strip from disk, guided by the saved count. A shot, from the key or from
 * TakeScrShot, runs as the coroutine Shoot: it hides the strip, waits for a clean frame, reads the
 * screen and writes the PNG, and only then raises the count and adds the thumbnail. OnGUI draws
 * whatever thumbs_ holds at that moment.
 */
#include "flow/CaptueCamera.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/PngFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/GUI.h"

using namespace engine;

namespace {

struct Picture {
    std::vector<uint8_t> rgba;  // top row first
    int width = 0, height = 0;  // [px]
};

// What the screen shows, or, with no picture to be had (headless), the main camera's clear
// colour over the whole screen.
Picture grabScreen() {
    Picture p;
    if (captureScreen(p.rgba, p.width, p.height)) return p;
    const Camera* cam = Camera::main();
    const Color32 clear(cam ? cam->backgroundColor : Color::black);
    // At least one pixel each way, so the picture is never empty even if the screen reports size
    // 0.
    p.width = std::max(1, Screen::width());
    p.height = std::max(1, Screen::height());
    p.rgba.resize(size_t(p.width) * size_t(p.height) * 4);
    for (size_t i = 0; i < p.rgba.size(); i += 4) {
        p.rgba[i] = clear.r;
        p.rgba[i + 1] = clear.g;
        p.rgba[i + 2] = clear.b;
        p.rgba[i + 3] = 255;  // a photo is opaque whatever the clear colour's alpha
    }
    return p;
}

// The mean colour of the pixels [x0, x1) x [y0, y1) of an RGBA picture `w` pixels wide.
void averageBlock(const std::vector<uint8_t>& rgba, int w, int x0, int x1, int y0, int y1,
                  uint8_t* out) {
    // One sum per channel; 32 bits hold about 16.8 million pixels of value 255.
    uint32_t sum[4] = {};
    for (int y = y0; y < y1; ++y) {
        const uint8_t* row = &rgba[(size_t(y) * size_t(w) + size_t(x0)) * 4];
        for (int i = 0; i < (x1 - x0) * 4; ++i) sum[i % 4] += row[i];
    }
    // The block must hold at least one pixel, or this count is 0 and the division below fails. The
    // mean is rounded down.
    const uint32_t n = uint32_t((x1 - x0) * (y1 - y0));
    for (int c = 0; c < 4; ++c) out[c] = uint8_t(sum[c] / n);
}

// A box-filtered copy at most `maxWidth` pixels wide, so that the strip holds little memory.
std::shared_ptr<Texture2D> thumbnail(const std::string& name, const std::vector<uint8_t>& rgba,
                                     int w, int h, int maxWidth) {
    // Never wider than the source, so a small picture is not enlarged; a `maxWidth` below 1
    // becomes 1.
    const int tw = std::clamp(maxWidth, 1, std::max(1, w));
    // Keeps the aspect ratio: 1920 x 1080 at 160 wide gives 1080 * 160 / 1920 = 90 rows. The
    // product is taken in 64 bits.
    const int th = std::max(1, int(int64_t(h) * tw / std::max(1, w)));
    std::shared_ptr<Texture2D> t = Texture2D::Create(name, tw, th);
    for (int y = 0; y < th; ++y) {
        const int y0 = y * h / th, y1 = std::max(y0 + 1, (y + 1) * h / th);
        for (int x = 0; x < tw; ++x) {
            // Blocks meet without gaps: from 1920 to 160 columns, x = 1 covers source columns 12
            // to 23. The lower bound of x0 + 1 keeps a block from being empty.
            const int x0 = x * w / tw, x1 = std::max(x0 + 1, (x + 1) * w / tw);
            averageBlock(rgba, w, x0, x1, y0, y1,
                         &t->pixels[(size_t(y) * size_t(tw) + size_t(x)) * 4]);
        }
    }
    return t;
}

std::string photoName(int index) {
    return "IMG_" + std::to_string(index);
}

}  // namespace

std::string CaptueCamera::photoPath(int index) {
    return (std::filesystem::path(Application::persistentDataPath()) / (photoName(index) + ".png"))
        .string();
}

void CaptueCamera::Start() {
    int count = PlayerPrefs::GetInt(keyCount);
    if (count < 0) {
        Log::warning("CaptueCamera on '" + name() + "': \"CountScreen\" holds " +
                     std::to_string(count) + "; there are no photos to show");
        count = 0;
    }
    // Walks from the newest photo back until the strip is full. With count 5 and showCount 3 it
    // tries 4, 3, 2; if 3 is missing it goes on to 1, and the strip holds 1, 2, 4.
    for (int i = count - 1; i >= 0 && int(thumbs_.size()) < showCount; --i) {
        const std::string path = photoPath(i);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Log::warning("CaptueCamera on '" + name() + "': photo " + path +
                         " is missing; skipped");
            continue;
        }
        std::string error;
        std::unique_ptr<Asset> file = Texture::assetKind().load(path, photoName(i), error);
        // A failed load gives null here too, so one test covers both that and an asset that is no
        // Texture2D. `file` owns the full-size photo and frees it at the end of each pass.
        auto* photo = dynamic_cast<Texture2D*>(file.get());
        if (!photo) {
            Log::warning("CaptueCamera on '" + name() + "': photo skipped: " + error);
            continue;
        }
        keepThumbnail(
            thumbnail(photoName(i), photo->pixels, photo->width, photo->height, int(thumbWidth)),
            false);
    }
}

void CaptueCamera::Update() {
    if (shotKey != KeyCode::None && Input::GetKeyDown(shotKey)) TakeScrShot();
}

void CaptueCamera::TakeScrShot() {
    StartCoroutine(Shoot());
}

Co CaptueCamera::Shoot() {
    // The screen read back is the last frame shown: let one whole frame be drawn without the
    // strip, then read it in the next.
    hidden_ = true;
    co_await endOfFrame();
    co_await nextFrame();
    hidden_ = false;
    const Picture picture = grabScreen();
    // Read after the waits, with no wait before the count is stored, so two overlapping shots get
    // different numbers. A negative count starts again at 0.
    const int index = std::max(0, PlayerPrefs::GetInt(keyCount));
    const std::string path = photoPath(index);
    std::error_code ec;
    // The error code is not checked: if the folder cannot be made, the write below fails and gives
    // the warning.
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    std::string error;
    if (!writePng(path, picture.width, picture.height, picture.rgba, error)) {
        Log::warning("CaptueCamera on '" + name() + "': photo " + path + " could not be written (" +
                     error + "); \"CountScreen\" stays " + std::to_string(index));
        co_return;
    }
    // Stored only after the file is written, because Start takes every index below the count to be
    // a photo on disk.
    PlayerPrefs::SetInt(keyCount, index + 1);
    keepThumbnail(
        thumbnail(photoName(index), picture.rgba, picture.width, picture.height, int(thumbWidth)),
        true);
}

// Keeps thumbs_ oldest first: a new shot goes to the back, while Start, which loads backwards,
// puts each older photo at the front.
void CaptueCamera::keepThumbnail(std::shared_ptr<Texture2D> photo, bool newest) {
    if (showCount <= 0) return;
    if (newest)
        thumbs_.push_back(std::move(photo));
    else
        thumbs_.insert(thumbs_.begin(), std::move(photo));
    // Drops the oldest: with showCount 3, a fourth shot removes the first.
    if (int(thumbs_.size()) > showCount) thumbs_.erase(thumbs_.begin());
}

void CaptueCamera::OnGUI() {
    if (hidden_ || thumbs_.empty()) return;
    GUI::color = Color::white;
    GUI::depth = drawDepth;
    // Newest at the right edge, older ones to its left.
    float right = float(Screen::width()) - margin;
    for (auto it = thumbs_.rbegin(); it != thumbs_.rend(); ++it) {
        const Texture2D& t = **it;
        const float height = thumbWidth * float(t.height) / float(std::max(1, t.width));
        const Rect rect(right - thumbWidth, float(Screen::height()) - margin - height, thumbWidth,
                        height);
        GUI::DrawTexture(rect, &t, ScaleMode::ScaleToFit);
        // On a 1920 px screen with the default sizes, the thumbnails start at x = 1750, 1580 and
        // 1410.
        right = rect.x - margin;
    }
}
