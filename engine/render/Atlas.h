#pragma once
#include "engine/render/Texture.h"
#include "engine/render/TextureRegion.h"

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// One cooked atlas page: a JSON index of named regions over one PNG.
// A broken index or image never stops the game: every lookup then draws the checker placeholder.
class Atlas {
public:
    Atlas() = default;
    Atlas(Atlas&&) = default;
    Atlas& operator=(Atlas&&) = default;

    // The image path in the index is relative to the index file's folder.
    static Atlas Load(const std::string& indexPath);
    // `name` is what log lines call the index.
    static Atlas FromMemory(const std::string& name, std::string_view indexText, std::span<const uint8_t> png);

    bool Ok() const { return ok; }
    const std::string& Name() const { return name; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    const Texture& Page() const { return texture; }
    size_t RegionCount() const { return regions.size(); }
    bool Has(std::string_view region) const { return regions.find(region) != regions.end(); }

    // A missing region returns the placeholder and logs once per name.
    const TextureRegion& Region(std::string_view region) const;
    const TextureRegion& Placeholder() const { return placeholder; }

private:
    void MakePlaceholder();

    std::string name;
    bool ok = false;
    float pixelsPerUnit = 100;
    Texture texture;
    Texture checker;
    TextureRegion placeholder;
    std::map<std::string, TextureRegion, std::less<>> regions;
    mutable std::set<std::string, std::less<>> reported;
};

} // namespace engine
