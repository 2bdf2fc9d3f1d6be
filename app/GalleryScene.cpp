/*
 * Registers a scene that lays the game's art out on one screen: a bird skin in six animations, a
 * strip of level sprites, and the buttons and counters of the interface. Nothing is built until
 * the scene loads; then the callback makes a camera, places the bird cells and calls the two
 * helpers. Each grid takes its column from the remainder of the index and its row from the
 * quotient.
 */
#include <string>
#include <vector>

#include "app/RigGallery.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace app {
namespace {
using namespace engine;

// These are both region names in the level atlas and node names. The strip counts the array
// itself, so a new entry needs no other change; a 17th would open a third row.
const char* const kSeedLooks[] = {"seeds/good", "seeds/bad",  "seeds/bomb",   "seeds/laser", "seeds/respawn",
                                  "seeds/switch", "seeds/ufo", "seeds/freeze", "seeds/fire",  "states/eaten",
                                  "states/hull",  "states/respawn", "worm/head", "worm/gold_head", "insects/good",
                                  "insects/bad"};
const char* const kButtons[] = {"buttons/play",   "buttons/pause", "buttons/home",     "buttons/retry",
                                "buttons/next",   "buttons/skins", "buttons/settings", "buttons/levels",
                                "buttons/video",  "buttons/share", "buttons/sound_on", "buttons/music_off"};

std::vector<std::string> BirdCells(const std::string& skin) {
    const bool armed = skin.rfind("army_", 0) == 0;
    std::vector<std::string> names = {"idle1@0.4", "run@0.2", "jump@0.15", "jump_empty@0.3", "dance1@0.5", "fail1@0.8"};
    if (armed) {
        // An army skin not named here falls through to the knife.
        const char* gun = skin == "army_chick" ? "ak47" : skin == "army_seagull" ? "glock"
                          : skin == "army_darade" ? "shotgun" : "knife";
        names[1] = std::string("run_") + gun + "@0.2";
        names[2] = std::string("run_") + gun + "_attack@0.1";
    }
    std::vector<std::string> cells;
    for (const std::string& n : names) {
        const size_t at = n.find('@');
        cells.push_back("bird/" + n.substr(0, at) + "/" + skin + n.substr(at));
    }
    return cells;
}

void SeedStrip(World& world, float top) {
    const int perRow = 8;
    for (int i = 0; i < int(std::size(kSeedLooks)); ++i) {
        Node* node = world.CreateNode(kSeedLooks[i]);
        // Eight columns run from -2.45 to 2.45, centred on zero. With top at -1.2, entry 9 is
        // column 1 of row 1 and lands at (-1.75, -2.0).
        node->localPosition = {-2.45f + 0.7f * float(i % perRow), top - 0.8f * float(i / perRow), 0};
        node->localScale = {0.8f, 0.8f, 1};
        auto* sprite = node->AddComponent<SpriteRenderer>();
        sprite->atlas = "level";
        sprite->region = kSeedLooks[i];
    }
}

void UiKit(World& world) {
    Node* canvas = world.CreateNode("Canvas");
    canvas->AddComponent<Canvas>()->matchWidthOrHeight = 1;
    for (int i = 0; i < int(std::size(kButtons)); ++i) {
        Node* node = world.CreateNode(kButtons[i], canvas);
        auto* rect = node->AddComponent<UiRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->pivot = {0, 0};
        rect->sizeDelta = {110, 110};
        // Six to a row: button 7 gets x = 20 + 120 = 140 and y = 150 - 125 = 25. The upper row
        // ends at 150 + 110 = 260, which leaves the stars at 290 clear.
        rect->anchoredPosition = {20.0f + 120.0f * float(i % 6), 150.0f - 125.0f * float(i / 6)};
        auto* image = node->AddComponent<UiImage>();
        image->atlas = "ui";
        image->region = kButtons[i];
        image->preserveAspect = true;
    }
    const char* stars[] = {"stars/earned", "stars/earned", "stars/empty", "coinbar"};
    for (int i = 0; i < 4; ++i) {
        Node* node = world.CreateNode(stars[i], canvas);
        auto* rect = node->AddComponent<UiRect>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->pivot = {0, 0};
        // The last entry is the wide coin bar; it comes last so that its extra width covers no
        // star.
        rect->sizeDelta = i < 3 ? Vec2{90, 90} : Vec2{260, 90};
        rect->anchoredPosition = {20.0f + 100.0f * float(i), 290};
        auto* image = node->AddComponent<UiImage>();
        image->atlas = "ui";
        image->region = stars[i];
        image->preserveAspect = true;
    }
}
} // namespace

void RegisterGalleryScene(World& world, const std::string& skin) {
    // The skin is copied into the callback, since the caller's string may be gone when the scene
    // loads.
    world.RegisterScene(galleryScene, [skin](World& w) {
        auto* camera = w.CreateNode("Camera")->AddComponent<SceneCamera>();
        camera->backgroundColor = Color::FromBytes(0xD8, 0xF0, 0xFA);
        const std::vector<std::string> cells = BirdCells(skin);
        for (int i = 0; i < int(cells.size()); ++i) {
            const std::string& cell = cells[size_t(i)];
            // The label is the text between the two slashes, such as "run_ak47".
            const size_t from = cell.find('/') + 1;
            PlaceRigCell(w, cell, {-1.85f + 1.85f * float(i % 3), 3.6f - 2.4f * float(i / 3)}, 1.8f, 2.3f,
                         cell.substr(from, cell.find('/', from) - from));
        }
        SeedStrip(w, -1.2f);
        UiKit(w);
    });
}

} // namespace app
