#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct SkeletonData;
struct ParticleEmitter;

// Where the game's data lives (content/ in the source tree, or beside the program), and the
// loaded pieces kept by name so every user shares one copy.
class Content {
public:
    static void SetRoot(std::string root);
    static const std::string& Root();
    static std::string Path(std::string_view relative);

    // content/rigs/NAME.json; a broken or missing rig gives a visible placeholder, logged once.
    static std::shared_ptr<const SkeletonData> Rig(std::string_view name);
    // content/particles/NAME.json; none (logged) when missing or broken.
    static std::optional<ParticleEmitter> Particles(std::string_view name);
    static void ForgetLoaded();
};

} // namespace engine
