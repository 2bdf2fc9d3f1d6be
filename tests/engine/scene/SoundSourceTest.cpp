/*
 * Checks play counting and the playing flag of a sound source when no audio device is installed.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SoundSource.h"

using namespace engine;

TEST(SoundSource, WithoutADeviceItCountsAndLoopsUntilStoppedOrDisabled) {
    World world;
    // Null arguments here put the sources in the silent mode the test relies on.
    SoundSource::Install(nullptr, nullptr);
    Node* node = world.CreateNode("music");
    auto* sound = node->AddComponent<SoundSource>();
    sound->clip = "music";
    sound->group = AudioGroup::Music;
    sound->loop = true;
    sound->Play();
    sound->Play();
    EXPECT_EQ(sound->PlayCount(), 2);
    EXPECT_TRUE(sound->IsPlaying());
    node->SetActive(false);
    EXPECT_FALSE(sound->IsPlaying()) << "a hidden source falls silent";
    node->SetActive(true);
    sound->Play();
    sound->Stop();
    EXPECT_FALSE(sound->IsPlaying());

    auto* oneShot = node->AddComponent<SoundSource>();
    oneShot->clip = "peck";
    oneShot->Play();
    EXPECT_FALSE(oneShot->IsPlaying()) << "silent one-shots end at once";
    Node* copy = world.Instantiate(*node);
    // Both sources on the original have played by now, so a count carried over by the copy would
    // not be zero.
    EXPECT_EQ(copy->GetComponent<SoundSource>()->PlayCount(), 0) << "a copy has played nothing yet";
}
