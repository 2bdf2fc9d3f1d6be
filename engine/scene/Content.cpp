/*
 * Resolves content names to files under one process-wide root and loads them. Rigs are cached by
 * name, while particle effects are read from disk on each call.
 */
#include "engine/scene/Content.h"

#include <map>

#include "engine/render/ParticleEmitter.h"
#include "engine/skeleton/SkeletonLoader.h"

namespace engine {
namespace {
struct State {
    std::string root = "content";
    std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> rigs;
};
State& S() {
    static State state;
    return state;
}
} // namespace

void Content::SetRoot(std::string root) {
    S().root = std::move(root);
    // Rigs cached under the old root would otherwise keep answering for the new one.
    ForgetLoaded();
}

const std::string& Content::Root() { return S().root; }

std::string Content::Path(std::string_view relative) { return S().root + "/" + std::string(relative); }

std::shared_ptr<const SkeletonData> Content::Rig(std::string_view name) {
    auto it = S().rigs.find(name);
    if (it != S().rigs.end()) return it->second;
    SkeletonLoadResult result = LoadSkeletonFile(Path("rigs/" + std::string(name) + ".json"));
    // The loader's result is stored even after a failure, so a bad file is not read again until
    // ForgetLoaded.
    return S().rigs.emplace(std::string(name), result.data).first->second;
}

std::optional<ParticleEmitter> Content::Particles(std::string_view name) {
    return ParticleEmitter::Load(Path("particles/" + std::string(name) + ".json"));
}

void Content::ForgetLoaded() { S().rigs.clear(); }

} // namespace engine
