/*
 * Gives each test a new world over its own empty store; a test that needs saved data seeds the
 * store before Launch.
 */
#pragma once
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"
#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"

// A real world with the game's scenes and templates over an in-memory saved game.
struct GameFixture : ::testing::Test {
    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;

    void SetUp() override {
        game::InstallStore(&store);
        world = std::make_unique<engine::World>();
        game::RegisterGameContent(*world);
    }
    void TearDown() override {
        // The world goes first, so that its objects are destroyed while the store is still
        // installed.
        world.reset();
        game::InstallStore(nullptr);
    }
    void Launch() { world->LoadSceneImmediate(game::launchScene); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world->Step(1.0f / 60.0f);
    }
};
