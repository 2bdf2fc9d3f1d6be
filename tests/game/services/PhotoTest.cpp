/*
 * Takes real pictures of the scene and checks the PNG files that come out: shared level and
 * feeding photos, numbered screenshot pairs, and a frame with a house video on it. One GL context,
 * renderer and photographer serve the whole suite, while each test gets a fresh scene and data
 * folder. Sharing is asynchronous: a test asks for a photo, steps frames until the photo panel
 * hides itself, and then reads the file and what RecordingSystem was asked to share.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Image.h"
#include "engine/scene/RenderResources.h"
#include "engine/scene/SceneRenderer.h"
#include "engine/scene/WorldPhotographer.h"
#include "game/services/PhotoLab.h"
#include "game/services/ScreenShotMaker.h"
#include "game/services/VideoSpot.h"

using namespace game;

namespace {
// A file that can't be opened gives an empty vector rather than an error, so callers have to check
// for that before they compare contents.
std::vector<char> Bytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Light and Dark leave a wide gap between them: a mid grey such as 150, 150, 150 is neither, so a
// half-drawn or missing star fails whichever colour was expected.
bool Light(engine::Rgba8 p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool Dark(engine::Rgba8 p) { return p.r < 90 && p.g < 90 && p.b < 110; }
} // namespace

// The services with a real GL context drawing the photos (SDL's offscreen driver).
struct PhotoFixture : ServicesFixture {
    // Raw pointers owned by the suite, created in SetUpTestSuite and deleted in TearDownTestSuite.
    // A null photographer is the sign that some step of the GL setup failed.
    static inline engine::SdlGlContext* context = nullptr;
    static inline engine::SceneRenderer* renderer = nullptr;
    static inline engine::WorldPhotographer* photographer = nullptr;

    static void SetUpTestSuite() {
        // Both variables are set before the context is created, as SDL and the software GL driver
        // read them when they start. The last argument decides who wins: the video driver is
        // forced, while a thread count already in the environment is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("LP_NUM_THREADS", "0", 0);
        engine::SdlGlContext::Options options;
        options.visible = false;
        options.vsync = false;
        context = engine::SdlGlContext::Create(options).release();
        // A failure just returns here and leaves photographer null; SetUp then reports it for
        // every test of the suite.
        if (context == nullptr) return;
        renderer = new engine::SceneRenderer();
        if (!renderer->Init()) return;
        photographer = new engine::WorldPhotographer(*renderer);
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: the photographer refers to the renderer, and the context goes
        // last so that it outlives the renderer's GL resources. Deleting null is fine when the
        // setup stopped halfway.
        delete photographer;
        delete renderer;
        delete context;
        photographer = nullptr;
        renderer = nullptr;
        context = nullptr;
    }
    void SetUp() override {
        ASSERT_NE(photographer, nullptr) << "no GLES 2 context (SDL offscreen driver)";
        engine::RenderResources::SetCookedRoot(GRIBBLET_COOKED_DIR);
        // Installed before the base SetUp, so the photographer is in place by the time the scene
        // is built.
        engine::InstallPhotographer(photographer);
        ServicesFixture::SetUp();
    }
    void TearDown() override {
        // The scene is taken down while its photographer is still installed, and the global
        // pointer is cleared afterwards.
        ServicesFixture::TearDown();
        engine::InstallPhotographer(nullptr);
    }

    PhotoLab& Lab() { return *Play().photoLab->GetComponent<PhotoLab>(); }
    // Gives up quietly after 30 frames, so a photo that never finishes shows up in the caller's
    // next check, not here.
    void UntilShot() {
        for (int i = 0; i < 30 && Lab().Owner().IsActiveSelf(); ++i) Frames(1);
    }
    // GRIBBLET_KEEP_PHOTOS=folder keeps a copy of a picture to look at.
    static void Keep(const std::filesystem::path& file, const std::string& as) {
        // Without the variable this does nothing. With it, the folder must already exist, because
        // this form of copy_file throws on failure.
        if (const char* keep = std::getenv("GRIBBLET_KEEP_PHOTOS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / as,
                                       std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(PhotoFixture, ALevelPhotoShowsTheLevelAndItsStarsWonInWhite) {
    // One digit per level, so the twelfth one gives level index 11 two stars. Players see the
    // index plus one, hence "LEVEL: 12" below.
    store.SetString("stars", "000000000002");
    store.SetInt("lastLevelUnlocked", 12);
    Arrive();
    Play().SetLevelNumber(11);
    engine::LogCapture log;
    Play().SharePhoto();
    EXPECT_TRUE(Lab().Owner().IsActiveSelf());
    UntilShot();
    EXPECT_FALSE(Lab().Owner().IsActiveSelf()) << "the panel hides once the photo is handed over";
    const std::filesystem::path photo = data / "darade_photo.png";
    ASSERT_TRUE(std::filesystem::exists(photo));
    Keep(photo, "level_photo.png");
    EXPECT_TRUE(log.Contains("Photo saved to: " + photo.string()));
    EXPECT_EQ(Lab().levelCompleted->text, "LEVEL: 12");
    ASSERT_EQ(system.shares.size(), 1u);
    EXPECT_EQ(system.shares[0].path, photo.string());
    EXPECT_EQ(system.shares[0].mimeType, "image/png");
    EXPECT_EQ(system.shares[0].text, "Hey! I passed level 12 in Gribblet!");

    const std::optional<engine::Image> image = engine::Image::LoadPng(photo.string());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 1024);
    EXPECT_EQ(image->Height(), 1024);
    // Two white stars and one black one, where the panel puts them (canvas units to pixels).
    const float scale = 1024.0f / 1334;
    // The outer stars sit 210 canvas units either side of 667. Star 0 is at (457, 310), which
    // scales by about 0.7676 to pixel (350, 237); the middle star is sampled at y 340 instead.
    for (int i = 0; i < 3; ++i) {
        const int x = int((667 + (i - 1) * 210) * scale);
        const int y = int((i == 1 ? 340 : 310) * scale);
        EXPECT_TRUE(i < 2 ? Light(image->At(x, y)) : Dark(image->At(x, y))) << "star " << i;
    }
}

TEST_F(PhotoFixture, TwoSharesInARowOverwriteTheSameFile) {
    store.SetString("stars", "3");
    Arrive();
    Play().SetLevelNumber(0);
    Play().SharePhoto();
    UntilShot();
    const std::filesystem::path photo = data / "darade_photo.png";
    // Read now, because the second share writes to the same path and these bytes would be gone.
    const std::vector<char> first = Bytes(photo);
    ASSERT_FALSE(first.empty());
    Play().SetLevelNumber(1);
    Play().SharePhoto();
    UntilShot();
    EXPECT_NE(Bytes(photo), first) << "the second photo replaced the first";
    int pictures = 0;
    // The comparison adds 1 for a PNG and 0 for anything else, so other files in the data folder
    // don't matter.
    for (const auto& entry : std::filesystem::directory_iterator(data)) pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, 1) << "one photo file, whatever was shared";
    ASSERT_EQ(system.shares.size(), 2u);
    EXPECT_EQ(system.shares[1].path, system.shares[0].path);
    EXPECT_EQ(system.shares[1].text, "Hey! I passed level 2 in Gribblet!");
}

TEST_F(PhotoFixture, AFeedingPhotoUsesTheHolderForItsChicksInOnePose) {
    Arrive();
    Lab().SharePhotoInfinite(77, "Hey! I earned 77 in feeding mode in Gribblet!", {"chick", "robin", "owl", "duck"});
    std::vector<engine::SkeletonPlayer*> birds;
    // Four chicks use the holder at index 3, one less than their number. The holder and its birds
    // are checked before UntilShot, while the panel is still up.
    Lab().birdHolders[3]->GetComponentsInChildren(birds, true);
    ASSERT_EQ(birds.size(), 4u);
    EXPECT_TRUE(Lab().birdHolders[3]->IsActiveSelf());
    EXPECT_FALSE(Lab().birdHolders[2]->IsActiveSelf());
    for (auto* bird : birds) EXPECT_EQ(bird->Current(0).AnimationName(), birds[0]->Current(0).AnimationName());
    EXPECT_EQ(Lab().scoreText->text, "77");
    UntilShot();
    Keep(data / "darade_photo.png", "feeding_photo.png");
    ASSERT_EQ(system.shares.size(), 1u);
    EXPECT_EQ(system.shares[0].text, "Hey! I earned 77 in feeding mode in Gribblet!");
}

TEST_F(PhotoFixture, PressingCTwiceWritesScreenshotPairsOneAndTwo) {
    Arrive();
    for (int pair = 1; pair <= 2; ++pair) {
        world->GetInput().PushKeyDown(engine::KeyCode::C);
        Frames(1);
        // The key is released and frames pass before the next round, so that the second C counts
        // as a new press.
        world->GetInput().PushKeyUp(engine::KeyCode::C);
        Frames(4);
        for (const auto& [name, w, h] : {std::tuple{"iPhonePlus_", 1242, 2208}, std::tuple{"iPadPro_", 2048, 2732}}) {
            const std::filesystem::path shot = data / (name + std::to_string(pair) + ".png");
            const auto image = engine::Image::LoadPng(shot.string());
            ASSERT_TRUE(image) << shot;
            EXPECT_EQ(image->Width(), w);
            EXPECT_EQ(image->Height(), h);
            if (pair == 1) Keep(shot, std::string(name) + "1.png");
        }
        // The stored number names the latest pair, which is how the second press gets files ending
        // in 2 instead of overwriting the first.
        EXPECT_EQ(store.GetInt("ScreenShotNumber"), pair);
    }
    EXPECT_FALSE(std::filesystem::exists(data / "iPhonePlus_3.png"));
}

TEST_F(PhotoFixture, AHouseSpotCoversTheWholeScreen) {
    Arrive();
    ASSERT_TRUE(UntilVideoReady());
    Ads().ShowVideo(nullptr);
    // 40 frames are about two thirds of a second, well before the spot ends, so the picture is
    // taken while it plays.
    Frames(40);
    const auto image = photographer->Shoot(*world, 540, 960);
    ASSERT_TRUE(image);
    const std::filesystem::path shot = data / "spot.png";
    image->WritePng(shot.string());
    Keep(shot, "video_spot.png");
    // The backdrop's colour at the edges, whatever was on the start screen.
    const engine::Rgba8 corner = image->At(4, 940);
    const engine::Color backdrop = House().Spot()->backdrop->color;
    // Colour channels run from 0 to 1 and pixels from 0 to 255; the margin of 3 allows for
    // rounding on the way through the renderer.
    EXPECT_NEAR(corner.r, backdrop.r * 255, 3) << int(corner.r) << " " << int(corner.g) << " " << int(corner.b);
    EXPECT_NEAR(corner.g, backdrop.g * 255, 3);
    EXPECT_NEAR(corner.b, backdrop.b * 255, 3);
}
