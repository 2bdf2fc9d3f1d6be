/*
 * Draws a picture for sharing off screen, writes it as a PNG and hands it to the system.
 * BuildPhotoLab lays out one hidden panel with a stage for a finished level and another for a
 * feeding run. The two public share calls activate the panel, switch to their stage, pose the rigs
 * and start the same coroutine. That coroutine waits for the end of the frame, turns the canvas on
 * just for the shot, saves the file, shares it and hides the panel. Activation comes before posing
 * because the rigs wake only when the panel first shows.
 */
#include "game/services/PhotoLab.h"

#include <algorithm>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/platform/SystemActions.h"
#include "engine/scene/WorldPhotographer.h"
#include "engine/ui/Canvas.h"
#include "game/screens/MenuKit.h"
#include "game/screens/SkinManager.h"
#include "game/services/ServiceSettings.h"
#include "game/services/ShareNotice.h"

namespace game {
namespace {
using engine::Node;

// Resets the rig first, so that the skin and animation are set on a fresh skeleton, then applies
// them at once with UpdateNow instead of waiting for a later update. A null skeleton is skipped,
// and an empty skin name means no skin is set after the reset.
void Pose(engine::SkeletonPlayer* skeleton, const std::string& skin, const std::string& animation) {
    if (skeleton == nullptr) return;
    skeleton->Reinitialise();
    if (!skin.empty()) skeleton->SetSkin(skin);
    skeleton->SetAnimation(0, animation, true);
    skeleton->UpdateNow();
}

// Without a SkinManager the bird is drawn as "chick", so a photo does not depend on one being
// present.
std::string CurrentSkin() {
    const SkinManager* skins = SkinManager::GetInstance();
    return skins != nullptr ? skins->GetCurrentSkinName() : "chick";
}
} // namespace

std::string PhotoLab::PhotoPath() { return DataFile(photoName); }

// An empty pose list gives "idle1" and avoids indexing. Otherwise the draw relies on Range leaving
// out its upper bound: three poses must yield index 0, 1 or 2.
std::string PhotoLab::DrawPose() {
    if (poses.empty()) return "idle1";
    return poses[size_t(engine::Random::Range(0, int(poses.size())))];
}

void PhotoLab::SharePhotoLevels(int level, int stars, const std::string& text) {
    Owner().SetActive(true);
    if (levelStage) levelStage->SetActive(true);
    if (feedingStage) feedingStage->SetActive(false);
    Pose(bird.Get(), CurrentSkin(), DrawPose());
    // With stars = 2, slots 0 and 1 play "white" and slot 2 plays "black".
    for (int i = 0; i < 3; ++i) Pose(starSkeletons[size_t(i)].Get(), "", i < stars ? "white" : "black");
    // Levels count from 0 but are shown from 1, so level 4 reads "LEVEL: 5".
    if (levelCompleted) levelCompleted->text = "LEVEL: " + std::to_string(level + 1);
    StartSequence(TakePhoto(text));
}

void PhotoLab::SharePhotoInfinite(int score, const std::string& text, const std::vector<std::string>& skinNames) {
    Owner().SetActive(true);
    if (levelStage) levelStage->SetActive(false);
    if (feedingStage) feedingStage->SetActive(true);
    // An empty list still shows one bird, and more names than holders use the largest group. The
    // clamp needs at least one holder as its upper bound, so birdHolders has to be filled
    // beforehand, as BuildPhotoLab does.
    const size_t count = std::clamp<size_t>(skinNames.size(), 1, birdHolders.size());
    // Drawn once, outside the loop, so that the whole group strikes the same pose.
    const std::string pose = DrawPose();
    for (size_t k = 0; k < birdHolders.size(); ++k) {
        Node* holder = birdHolders[k].Get();
        if (holder == nullptr) continue;
        // Entry k has k + 1 birds, so three names activate entry 2 and switch the others off,
        // including one left on by an earlier photo.
        holder->SetActive(k + 1 == count);
        if (k + 1 != count) continue;
        std::vector<engine::SkeletonPlayer*> birds;
        holder->GetComponentsInChildren(birds, true);
        for (size_t i = 0; i < birds.size(); ++i)
            Pose(birds[i], i < skinNames.size() ? skinNames[i] : "chick", pose);
    }
    if (scoreText) scoreText->text = std::to_string(score);
    StartSequence(TakePhoto(text));
}

// Takes the text by value because the coroutine outlives the call that started it, and a reference
// could dangle after the wait.
engine::Task PhotoLab::TakePhoto(std::string text) {
    shooting = true;
    // Copied before the wait, so a later change of the fields does not affect the photo under way.
    const int width = photoWidth, height = photoHeight;
    co_await engine::EndOfFrame{};
    engine::WorldPhotographer* photographer = engine::Photographer();
    std::optional<engine::Image> image;
    if (photographer != nullptr) {
        // The canvas is on only between these two SetEnabled calls, with no wait in between, so
        // ordinary frames do not draw the panel.
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(true);
        image = photographer->Shoot(engine::World::Current(), width, height);
        if (engine::Canvas* c = canvas.Get()) c->SetEnabled(false);
    } else {
        engine::Log::Warning("No renderer here to take the photo");
    }
    // Cleared on both branches and before any early return; encoding and sharing no longer count
    // as shooting.
    shooting = false;
    if (!image) co_return; // the panel stays up, as after any failed share
    const std::string path = PhotoPath();
    const std::vector<uint8_t> png = image->EncodePng();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Closing flushes what is still buffered, so a write error may show up only here. The check
    // therefore follows the close, and sharing starts only with a complete file.
    file.close();
    if (png.empty() || !file) {
        engine::Log::Warning("Cannot write the photo to " + path);
        co_return;
    }
    engine::Log::Info("Photo saved to: " + path);
    SharePhotoSystem(text);
    Owner().SetActive(false);
}

void PhotoLab::SharePhotoSystem(const std::string& text) { Share(text, PhotoPath(), ""); }

void PhotoLab::Share(const std::string& shareText, const std::string& photoPath, const std::string& subject) {
    (void)subject; // no chooser title on these systems
    const engine::SystemActions::Shared shared = engine::System().ShareFile(photoPath, "image/png", shareText);
    if (!shared.ok) engine::Log::Warning("The photo could not be shared: " + photoPath);
    // The note is shown whether or not sharing succeeded. The notice is a root of its own, so it
    // stays visible when the photo panel is hidden right afterwards.
    if (!shared.note.empty() && notice) notice->Show(shared.note);
}

namespace {
Node* Stage(Node& parent, const char* name) { return menu::FullScreen(*engine::World::Current().CreateNode(name, &parent)); }

// Creates the layers from back to front. The ground is 300 tall and centred at 150, so its top
// lies at 300, where the edge strip is centred.
void Backdrop(Node& root) {
    Node* sky = menu::FullScreen(*engine::World::Current().CreateNode("Sky", &root));
    menu::Image(*sky, nullptr, engine::Color::FromBytes(0xA8, 0xE2, 0xFF));
    Node* sun = menu::Ui(root, "Sun", {0.5f, 0.5f}, {0, 40}, {1100, 1100});
    menu::Image(*sun, "stars/glow", engine::Color(1, 1, 1, 0.7f));
    Node* ground = menu::Ui(root, "Ground", {0.5f, 0}, {0, 150}, {2000, 300});
    menu::Image(*ground, nullptr, engine::Color::FromBytes(0x7B, 0xCB, 0x3A));
    Node* edge = menu::Ui(root, "Edge", {0.5f, 0}, {0, 300}, {2000, 18});
    menu::Image(*edge, nullptr, engine::Color::FromBytes(0x4E, 0x9A, 0x22));
    Node* logo = menu::Ui(root, "Logo", {0.5f, 0}, {0, 110}, {420, 170});
    menu::Image(*logo, "logo");
}
} // namespace

PhotoLab* BuildPhotoLab(engine::World& world) {
    Node* root = world.CreateNode("PhotoLab");
    root->SetActive(false); // rigs wake once their rig is set: when the panel first shows
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1;
    canvas->sortingOrder = 900;
    // Activating the panel must not put it on the screen, so the canvas starts disabled and
    // TakePhoto alone switches it on.
    canvas->SetEnabled(false);
    auto* lab = root->AddComponent<PhotoLab>();
    lab->canvas = canvas;
    Node* frame = menu::FullScreen(*world.CreateNode("Frame", root));
    Backdrop(*frame);

    Node* level = Stage(*frame, "LevelStage");
    lab->levelCompleted = menu::Text(*menu::Ui(*level, "Caption", {0.5f, 1}, {0, -150}, {1000, 150}), "LEVEL: 1", 120);
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x = -210, 0 and 210, the middle one 30 lower than its neighbours.
        Node* star = menu::Ui(*level, "Star", {0.5f, 1}, {float(i - 1) * 210, i == 1 ? -340.0f : -310.0f}, {190, 190});
        lab->starSkeletons[size_t(i)] = menu::Rig(*star, "stars", "ui", 125);
    }
    Node* bird = menu::Ui(*level, "Bird", {0.5f, 0}, {0, 318}, {640, 640}); // feet on the grass
    lab->bird = menu::Rig(*bird, "bird", "bird", 215);
    lab->levelStage = level;

    Node* feeding = Stage(*frame, "FeedingStage");
    lab->scoreText = menu::Text(*menu::Ui(*feeding, "Score", {0.5f, 1}, {0, -170}, {1000, 170}), "0", 140);
    for (int k = 0; k < PhotoLab::kMaxChicks; ++k) {
        Node* holder = Stage(*feeding, "Birds");
        // Keeps wide groups within bounds: four birds stand 230 apart (1100 / 4 = 275 is capped),
        // five stand 220 apart. Offsets are centred on 0, so three birds stand at -230, 0 and 230.
        const float step = std::min(230.0f, 1100.0f / float(k + 1));
        for (int i = 0; i <= k; ++i) {
            Node* chick = menu::Ui(*holder, "Bird", {0.5f, 0}, {(float(i) - float(k) / 2) * step, 318}, {300, 300});
            menu::Rig(*chick, "bird", "bird", k < 3 ? 110.0f : 85.0f);
        }
        holder->SetActive(false);
        // The order of these pushes is what makes entry k the group of k + 1 birds that
        // SharePhotoInfinite picks by index.
        lab->birdHolders.push_back(holder);
    }
    feeding->SetActive(false);
    lab->feedingStage = feeding;
    lab->notice = ShareNotice::Build(world);
    return lab;
}

} // namespace game
