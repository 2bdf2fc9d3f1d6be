/*
 * Keeps two looping tracks as child nodes, of which LevelStarted leaves at most one active. That
 * active flag is also the record of which track is playing.
 */
#include "game/frame/MusicManager.h"

#include "engine/core/World.h"

namespace game {
namespace {
engine::SoundSource* Track(engine::Node& root, const char* name) {
    engine::Node* node = engine::World::Current().CreateNode(name, &root);
    node->SetActive(false);
    auto* source = node->AddComponent<engine::SoundSource>();
    source->clip = name;
    source->group = engine::AudioGroup::Music;
    source->loop = true;
    return source;
}
} // namespace

void MusicManager::BuildTemplate(engine::Node& root) {
    auto* manager = root.AddComponent<MusicManager>();
    manager->music = Track(root, "music");
    manager->fogmusic = Track(root, "fogmusic");
}

void MusicManager::SetPitch(float value) {
    pitch = value;
    if (music) music->SetPitch(value);
    if (fogmusic) fogmusic->SetPitch(value);
}

void MusicManager::LevelStarted(bool fog) {
    engine::Ref<engine::SoundSource>& wanted = fog ? fogmusic : music;
    engine::Ref<engine::SoundSource>& other = fog ? music : fogmusic;
    // Already active means already playing, so consecutive levels of one kind don't restart the
    // music.
    if (!wanted || wanted->GetNode()->IsActiveSelf()) return;
    if (other) other->GetNode()->SetActive(false);
    wanted->GetNode()->SetActive(true);
    // Applies the remembered pitch, which may have been set before this track started.
    wanted->SetPitch(pitch);
    wanted->Play();
}

} // namespace game
