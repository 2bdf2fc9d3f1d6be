#pragma once
#include <string>

#include "engine/core/Vec.h"
#include "engine/core/World.h"

namespace app {

// One rig in a cell of a grid, with a caption: "rig/anim[+anim][/skin][@seconds][*scale]".
void PlaceRigCell(engine::World& world, const std::string& cell, engine::Vec2 centre, float cellWidth,
                  float cellHeight, const std::string& caption = "");
void RegisterRigGalleryScene(engine::World& world);

// The art review sheet: the bird's main animations in one skin, every seed look, the UI kit.
void RegisterGalleryScene(engine::World& world, const std::string& skin);
constexpr const char* galleryScene = "Gallery";

} // namespace app
