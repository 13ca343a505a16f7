// The photo camera: photos written as numbered PNG files in the data folder and counted, the
// latest ones loaded back and drawn as a thumbnail strip, and the files it cannot write or read.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "flow/CaptueCamera.h"
#include "flow/FlowTest.h"
#include "platform/input/Input.h"
#include "platform/render/PngFile.h"
#include "platform/render/ScreenCapture.h"
#include "platform/ui/GUI.h"

using namespace engine;
using namespace flowtest;

namespace {

class PhotoCamera : public FlowTest {
protected:
    PhotoCamera() { Screen::setDisplay(64, 32); }
    ~PhotoCamera() override {
        setScreenCaptureProvider({});
        Screen::reset();
        Input::reset();
    }

    // A level with a main camera clearing to a known colour and the photo camera.
    CaptueCamera* level(const std::string& cameraFields = "") {
        scene("Level", R"(
            {"id": "view", "tag": "MainCamera", "components": [{"type": "Camera",
                "backgroundColor": [0.2, 0.4, 0.6, 0]}]},
            {"id": "photo", "components": [{"type": "CaptueCamera")" +
                           cameraFields + "}]}");
        buildList(R"(["Level"])");
        boot("Level");
        rt.tick();
        return GameObject::Find("photo")->GetComponent<CaptueCamera>();
    }
    // A 2x2 photo of one colour on disk, as an earlier run would have left it.
    void photoOnDisk(int index, uint8_t grey) {
        std::filesystem::create_directories(dataDir());
        std::string error;
        ASSERT_TRUE(
            writePng(CaptueCamera::photoPath(index), 2, 2, std::vector<uint8_t>(16, grey), error))
            << error;
    }
    static std::unique_ptr<Texture2D> readPhoto(int index) {
        std::string error;
        auto file = Texture::assetKind().load(CaptueCamera::photoPath(index), "photo", error);
        EXPECT_TRUE(file) << error;
        return std::unique_ptr<Texture2D>(static_cast<Texture2D*>(file.release()));
    }
    // The texture names the strip drew in the last paint pass, left to right.
    static Strings strip() {
        Strings names;
        std::vector<GUIDraw> draws;
        for (const GUIDraw& d : GUI::drawList())
            if (d.kind == GUIDrawKind::Texture && d.texture.rfind("IMG_", 0) == 0)
                draws.push_back(d);
        std::sort(draws.begin(), draws.end(),
                  [](const GUIDraw& a, const GUIDraw& b) { return a.rect.x < b.rect.x; });
        for (const GUIDraw& d : draws) names.push_back(d.texture);
        return names;
    }
};

TEST_F(PhotoCamera, HeadlessPhotosAreTheClearViewAtScreenSizeNumberedByTheCount) {
    LogCapture log;
    CaptueCamera* camera = level();
    camera->TakeScrShot();
    rt.runFrames(2);
    camera->TakeScrShot();
    rt.runFrames(2);

    EXPECT_EQ(PlayerPrefs::GetInt("CountScreen"), 2);
    for (int i : {0, 1}) {
        std::unique_ptr<Texture2D> photo = readPhoto(i);
        ASSERT_TRUE(photo);
        EXPECT_EQ(photo->width, 64);
        EXPECT_EQ(photo->height, 32);
        const Color32 pixel = photo->GetPixel(63, 31);
        EXPECT_EQ(pixel.r, 51);
        EXPECT_EQ(pixel.g, 102);
        EXPECT_EQ(pixel.b, 153);
        EXPECT_EQ(pixel.a, 255);
    }
    EXPECT_EQ(log.texts(LogLevel::Warning), Strings{});
    EXPECT_EQ(strip(), (Strings{"IMG_0", "IMG_1"}));
}

TEST_F(PhotoCamera, ThePhotoIsTheScreenOfTheFrameDrawnWithoutTheStrip) {
    photoOnDisk(0, 10);
    PlayerPrefs::SetInt("CountScreen", 1);
    const std::vector<uint8_t> screen{255, 0, 0, 255, 0, 255, 0, 255};  // 2x1: red, green
    setScreenCaptureProvider([&](std::vector<uint8_t>& rgba, int& w, int& h) {
        rgba = screen;
        w = 2;
        h = 1;
        return true;
    });
    CaptueCamera* camera = level();
    EXPECT_EQ(strip(), Strings{"IMG_0"});

    camera->TakeScrShot();
    rt.tick();
    EXPECT_EQ(strip(), Strings{});  // the frame the picture is read from
    EXPECT_EQ(PlayerPrefs::GetInt("CountScreen"), 1);
    rt.tick();
    EXPECT_EQ(strip(), (Strings{"IMG_0", "IMG_1"}));
    std::unique_ptr<Texture2D> photo = readPhoto(1);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->pixels, screen);
}

TEST_F(PhotoCamera, TheStripShowsTheLatestPhotosNewestOnTheRightAlongTheBottom) {
    for (int i = 0; i < 5; ++i) photoOnDisk(i, uint8_t(40 * i));
    PlayerPrefs::SetInt("CountScreen", 5);
    level(R"(, "showCount": 3, "thumbWidth": 16, "margin": 2)");
    rt.tick();
    EXPECT_EQ(strip(), (Strings{"IMG_2", "IMG_3", "IMG_4"}));

    for (const GUIDraw& d : GUI::drawList()) {
        if (d.texture.rfind("IMG_", 0) != 0) continue;
        EXPECT_EQ(d.rect.width, 16);
        EXPECT_EQ(d.rect.height, 16);  // square photos stay square
        EXPECT_EQ(d.rect.yMax(), 32 - 2);
        EXPECT_LE(d.rect.xMax(), 64 - 2);
        EXPECT_GT(d.depth, -1000);  // under the fader
    }
    const auto& thumbs = GameObject::Find("photo")->GetComponent<CaptueCamera>()->thumbnails();
    EXPECT_EQ(Color32(thumbs.back()->GetPixel(0, 0)).r, 160);
}

// A thumbnail pixel is the mean of the block of the photo it stands for.
TEST_F(PhotoCamera, ThumbnailsAverageThePhotosPixels) {
    std::filesystem::create_directories(dataDir());
    // 4 x 2: the left half black, the right half white, so a 2-wide thumbnail keeps both and a
    // 1-wide one is their mean.
    std::vector<uint8_t> rgba(4 * 2 * 4, 255);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c) rgba[size_t((y * 4 + x) * 4 + c)] = 0;
    std::string error;
    ASSERT_TRUE(writePng(CaptueCamera::photoPath(0), 4, 2, rgba, error)) << error;
    PlayerPrefs::SetInt("CountScreen", 1);
    struct Case {
        int width;
        std::vector<int> reds;  // along the thumbnail's top row
    } cases[] = {{2, {0, 255}}, {1, {127}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        CaptueCamera* camera = level(R"(, "thumbWidth": )" + std::to_string(c.width));
        ASSERT_EQ(camera->thumbnails().size(), 1u);
        const auto& t = camera->thumbnails().front();
        ASSERT_EQ(t->width, c.width);
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(Color32(t->GetPixel(x, 0)).r, c.reds[size_t(x)]) << x;
    }
}

TEST_F(PhotoCamera, MissingAndUnreadablePhotosAreSkippedWithAWarning) {
    photoOnDisk(0, 1);
    std::ofstream(CaptueCamera::photoPath(1)) << "not a picture";
    photoOnDisk(3, 3);  // IMG_2 is missing
    PlayerPrefs::SetInt("CountScreen", 4);
    LogCapture log;
    level(R"(, "showCount": 3)");
    rt.tick();

    EXPECT_EQ(strip(), (Strings{"IMG_0", "IMG_3"}));
    EXPECT_TRUE(log.contains("photo " + CaptueCamera::photoPath(2) + " is missing; skipped"))
        << ::testing::PrintToString(log.texts(LogLevel::Warning));
    EXPECT_TRUE(
        log.contains("photo skipped: " + CaptueCamera::photoPath(1) + ": not a readable PNG"));
    EXPECT_EQ(PlayerPrefs::GetInt("CountScreen"), 4);  // the count is the player's, not ours
}

TEST_F(PhotoCamera, APhotoThatCannotBeWrittenIsReportedAndNotCounted) {
    std::ofstream(dataDir()) << "a file where the data folder should be";
    PlayerPrefs::SetInt("CountScreen", 2);
    LogCapture log;
    CaptueCamera* camera = level();
    camera->TakeScrShot();
    rt.runFrames(2);

    EXPECT_EQ(PlayerPrefs::GetInt("CountScreen"), 2);
    EXPECT_TRUE(log.contains("photo " + CaptueCamera::photoPath(2) + " could not be written"))
        << ::testing::PrintToString(log.texts(LogLevel::Warning));
    EXPECT_TRUE(camera->thumbnails().empty());
}

TEST_F(PhotoCamera, TheDesktopKeyTakesAPhoto) {
    CaptueCamera* camera = level(R"(, "shotKey": "F9")");
    Input::setKey(KeyCode::F9, true);
    rt.runFrames(3);
    EXPECT_EQ(PlayerPrefs::GetInt("CountScreen"), 1);
    EXPECT_EQ(camera->thumbnails().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(CaptueCamera::photoPath(0)));
}

}  // namespace
