#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"
#include "engine/render/Font.h"

namespace engine {

// Atlases and fonts by name, loaded on first use (needs a GL context) and kept for the run.
// Cooked atlases live under the cooked root: <root>/atlases/<name>.json.
class RenderResources {
public:
    static void SetCookedRoot(std::string root);
    static const std::string& CookedRoot();

    const Atlas& GetAtlas(std::string_view name);
    const Font& GetFont(std::string_view name);
    void Clear();

private:
    std::map<std::string, Atlas, std::less<>> atlases;
    std::map<std::string, Font, std::less<>> fonts;
};

} // namespace engine
