// A grid of rigs for judging poses in headless screenshots. GRIBBLET_RIG_GALLERY lists the cells,
// separated by ';', each "rig/anim[+anim...][/skin][@seconds][*scale]": the animations play on
// tracks 0, 1, ... looping; with @seconds the pose is frozen at that time, otherwise it runs with
// the frames. Without the variable a fixed sample of the bird shows.
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/RigGallery.h"
#include "engine/core/World.h"
#include "engine/scene/SceneCamera.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"

namespace app {
namespace {
using namespace engine;

// One parsed cell. A negative time means the animations run, a scale of 0 means no factor was
// given, and label keeps the whole text.
struct Cell {
    std::string rig, skin = "default", label;
    std::vector<std::string> animations;
    float time = -1;
    float scale = 0;
};

// Empty parts are dropped, so "bird//owl" gives bird and owl, and owl then counts as an animation,
// not a skin. The loop runs one past the end to close the last part.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == sep) {
            if (i > start) parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

Cell ParseCell(std::string text) {
    Cell cell;
    cell.label = text;
    if (const size_t star = text.find('*'); star != std::string::npos) {
        cell.scale = std::strtof(text.c_str() + star + 1, nullptr);
        text.resize(star);
    }
    if (const size_t at = text.find('@'); at != std::string::npos) {
        cell.time = std::strtof(text.c_str() + at + 1, nullptr);
        text.resize(at);
    }
    const std::vector<std::string> parts = Split(text, '/');
    if (!parts.empty()) cell.rig = parts[0];
    if (parts.size() > 1) cell.animations = Split(parts[1], '+');
    if (parts.size() > 2) cell.skin = parts[2];
    return cell;
}

std::string AtlasOf(const std::string& rig) {
    if (rig == "bird") return "bird";
    if (rig == "drupe_respawn" || rig.ends_with("_seed")) return "shells"; // the berry and nut fruits
    for (const char* level : {"worm", "ufo", "explosion", "bomb", "respawn"}) {
        if (rig == level) return "level";
    }
    return "ui";
}

// World units a rig needs around its origin, so every cell fits.
float ExtentOf(const std::string& rig) {
    if (rig == "bird") return 2.8f;
    if (rig == "worm" || rig == "respawn") return 1.2f;
    if (rig == "logo") return 11;
    if (rig == "tutorial") return 5;
    return 3;
}

// A variable that is set but empty counts as given and yields no cells.
std::vector<Cell> GalleryCells() {
    const char* env = std::getenv("GRIBBLET_RIG_GALLERY");
    const std::string list = env != nullptr ? env
                                            : "bird/idle1;bird/run/robin;bird/jump/parrot;bird/dance1/owl;"
                                              "bird/run_ak47+run_ak47_attack/army_chick;bird/fail1/penguin";
    std::vector<Cell> cells;
    for (const std::string& text : Split(list, ';')) cells.push_back(ParseCell(text));
    return cells;
}

// Starts the cell's animations once its player is built (players build when the scene starts).
struct GalleryPose : Behaviour<GalleryPose> {
    Cell cell;
    void Start() override {
        auto* player = GetNode()->GetComponent<SkeletonPlayer>();
        if (player == nullptr) return;
        for (size_t i = 0; i < cell.animations.size(); ++i) {
            TrackEntry entry = player->SetAnimation(static_cast<int>(i), cell.animations[i], true);
            if (cell.time >= 0) {
                // Time scale 0 holds the track at the time just set; a time of 0 is frozen too,
                // only negative ones run.
                entry.SetTrackTime(cell.time);
                entry.SetTimeScale(0);
            }
        }
        player->UpdateNow();
    }
};

} // namespace

void PlaceRigCell(World& world, const std::string& text, Vec2 centre, float cellWidth, float cellHeight,
                  const std::string& captionText) {
    const Cell cell = ParseCell(text);
    Node* node = world.CreateNode(cell.label);
    // The node stays inactive until rig, atlas, skin and cell are filled in, so that nothing
    // starts on a half-set player.
    node->SetActive(false);
    const float extent = ExtentOf(cell.rig);
    // 0.3 of the height is kept for the caption. A bird in a cell 2 wide and 3 high gets 2 / 2.8,
    // about 0.71, and its lift below is then -0.84.
    const float fit = std::min(cellWidth, cellHeight - 0.3f) / extent;
    const float scale = cell.scale > 0 ? cell.scale * fit : fit;
    // Rigs stand on their origin; centred ones sit mid-cell.
    const float lift = cell.rig == "bird" ? -0.42f * extent * scale : 0;
    node->localPosition = {centre.x, centre.y + lift + 0.1f, 0};
    node->localScale = {scale, scale, 1};
    auto* player = node->AddComponent<SkeletonPlayer>();
    player->rig = cell.rig;
    player->atlas = AtlasOf(cell.rig);
    player->skin = cell.skin;
    node->AddComponent<GalleryPose>()->cell = cell;
    node->SetActive(true);

    Node* label = world.CreateNode(cell.label + " label");
    label->localPosition = {centre.x, centre.y - cellHeight / 2 + 0.18f, 0};
    auto* caption = label->AddComponent<TextRenderer>();
    caption->text = captionText.empty() ? cell.label : captionText;
    // Cells narrower than 2.64 units shrink their caption.
    caption->size = std::min(0.22f, cellWidth / 12);
    caption->color = Color::FromBytes(0x2B, 0x22, 0x33);
}

namespace {
void BuildGallery(World& world) {
    auto* camera = world.CreateNode("Camera")->AddComponent<SceneCamera>();
    camera->backgroundColor = Color::FromBytes(0xD8, 0xF0, 0xFA);
    const std::vector<Cell> cells = GalleryCells();
    const int count = static_cast<int>(cells.size());
    const float aspect = world.GetInput().ScreenWidth() / std::max(1.0f, float(world.GetInput().ScreenHeight()));
    const float height = 2 * camera->orthographicSize, width = height * aspect;
    // Aims at cells about as wide as high: six cells at 1080x1920 give sqrt(6 * 0.5625), about
    // 1.84, so 2 columns and 3 rows.
    const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count * aspect))));
    const int rows = (count + columns - 1) / columns;
    // No cells means 0 rows; the floor of 1 avoids dividing by zero.
    const float cw = width / columns, ch = height / std::max(1, rows);
    for (int i = 0; i < count; ++i) {
        const int c = i % columns, r = i / columns;
        // The label still holds the cell's full text, so PlaceRigCell can parse it again; cells
        // fill each row from the left, starting at the top.
        PlaceRigCell(world, cells[i].label, {-width / 2 + cw * (c + 0.5f), height / 2 - ch * (r + 0.5f)}, cw, ch);
    }
}
} // namespace

void RegisterRigGalleryScene(World& world) { world.RegisterScene("RigGallery", BuildGallery); }

} // namespace app
