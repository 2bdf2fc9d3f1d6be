/*
 * Loads atlases and fonts on first request and answers later requests from the maps. The cooked
 * root is shared by the whole process, but each object has its own maps. Changing the root does
 * not drop atlases already loaded.
 */
#include "engine/scene/RenderResources.h"

#include "engine/scene/Content.h"

namespace engine {
namespace {
std::string& Cooked() {
    static std::string root = "build/content";
    return root;
}
} // namespace

void RenderResources::SetCookedRoot(std::string root) { Cooked() = std::move(root); }
const std::string& RenderResources::CookedRoot() { return Cooked(); }

const Atlas& RenderResources::GetAtlas(std::string_view name) {
    auto it = atlases.find(name);
    if (it != atlases.end()) return it->second;
    // A missing atlas still answers with its placeholder regions, so the scene stays visible.
    Atlas atlas = Atlas::Load(Cooked() + "/atlases/" + std::string(name) + ".json");
    // Map entries do not move when others are added, so returned references last until Clear.
    return atlases.emplace(std::string(name), std::move(atlas)).first->second;
}

const Font& RenderResources::GetFont(std::string_view name) {
    auto it = fonts.find(name);
    if (it != fonts.end()) return it->second;
    Font font = Font::Load(Content::Path("fonts/" + std::string(name) + ".ttf"));
    return fonts.emplace(std::string(name), std::move(font)).first->second;
}

void RenderResources::Clear() {
    atlases.clear();
    fonts.clear();
}

} // namespace engine
