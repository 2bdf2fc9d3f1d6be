/*
 * Tells the engine what the game consists of: templates for the persistent managers and a builder
 * for each scene. RegisterGameContent must run before the first scene load or manager request,
 * because both go by name: BaseGameManager::GetInstance looks up a template by class name, and
 * EmptyStart and MainManager::Restart load scenes by theirs. The level scene is put together in
 * code here, with its panels created first and handed to Gameplay, which the later builders then
 * receive.
 */
#include "game/frame/GameScenes.h"

#include "engine/physics2d/Physics2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/UiRect.h"
#include "game/frame/GameSettings.h"
#include "game/screens/Screens.h"
#include "game/frame/Launch.h"
#include "game/frame/MainManager.h"
#include "game/frame/MusicManager.h"
#include "game/level/Gameplay.h"
#include "game/level/LevelData.h"
#include "game/level/LevelScene.h"
#include "game/level/MoneyBar.h"
#include "game/level/UI.h"
#include "game/modes/FeedingScene.h"
#include "game/modes/FootballScene.h"
#include "game/services/AdsManager.h"
#include "game/screens/SkinManager.h"
#include "game/services/OnlineManager.h"
#include "game/services/PhotoLab.h"

namespace game {
namespace {
// The component goes on the template's root because GetInstance looks for T there and gives null
// when it is missing. Registering under T::className keeps both sides on the same name.
template <class T>
void RegisterManager(engine::World& world) {
    world.RegisterTemplate(T::className, [](engine::Node& root) { root.AddComponent<T>(); });
}

engine::Ref<engine::Node> Panel(engine::World& world, engine::Node* canvas, const char* name, bool visible) {
    engine::Node* node = world.CreateNode(name, canvas);
    node->SetActive(visible);
    return node;
}

// The screen-space canvas of a play scene, with the margins that tall screens move.
engine::Node* BuildCanvas(engine::World& world) {
    engine::Node* canvas = world.CreateNode("Canvas");
    // At 1 the canvas scale follows the screen height alone, as 0 would follow the width.
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 1;
    engine::Node* margins = world.CreateNode("UiMargins", canvas);
    margins->AddComponent<engine::UiRect>()->SetAnchors({0, 0}, {1, 1});
    canvas->AddComponent<UI>()->uiMargins = margins;
    return canvas;
}

// The panel refs are set on Gameplay before BuildScreens and BuildLevelPlay get it; a builder that
// needs a panel, as BuildGameSettings does, finds nothing to fill if its ref is still empty.
void BuildLevelScene(engine::World& world) {
    RegisterLevelTemplates(world);
    engine::Node* root = world.CreateNode("Gameplay");
    engine::Node* canvas = BuildCanvas(world);
    auto* gameplay = root->AddComponent<Gameplay>();
    gameplay->levels = LoadLevels(LevelsPath(), levelsCount);
    gameplay->startScreen = Panel(world, canvas, "StartScreen", false);
    gameplay->hud = Panel(world, canvas, "Hud", false);
    gameplay->skins = Panel(world, canvas, "Skins", false);
    gameplay->settings = Panel(world, canvas, "Settings", false);
    gameplay->modes = Panel(world, canvas, "Modes", false);
    gameplay->dailyBonus = Panel(world, canvas, "DailyBonus", false);
    gameplay->updateScreen = Panel(world, canvas, "UpdateScreen", false);
    gameplay->levelScreen = Panel(world, canvas, "LevelScreen", false);
    gameplay->finalScreen = Panel(world, canvas, "FinalScreen", false);
    gameplay->gamePassedScreen = Panel(world, canvas, "GamePassedScreen", false);
    engine::Ref<engine::Node> bar = Panel(world, canvas, "MoneyBar", false);
    bar->AddComponent<MoneyBar>();
    gameplay->moneyBar = bar;
    // The fade is the one panel that starts visible, and it is created after the other panels made
    // here.
    gameplay->fade = Panel(world, canvas, "Fade", true);
    gameplay->settings->AddComponent<GameSettings>();
    BuildScreens(world, *gameplay);
    gameplay->photoLab = BuildPhotoLab(world)->GetNode();
    BuildLevelPlay(world, *gameplay);
}

} // namespace

void RegisterGameContent(engine::World& world) {
    engine::EventRouter::Install(world);
    engine::Physics2D::Install(world);
    RegisterManager<MainManager>(world);
    world.RegisterTemplate(MusicManager::className, MusicManager::BuildTemplate);
    RegisterManager<OnlineManager>(world);
    RegisterManager<AdsManager>(world);
    // These two have builders of their own, as a bare component is not enough: the music manager
    // needs its track children and the skin manager its default skins.
    world.RegisterTemplate(SkinManager::className,
                           [](engine::Node& root) { FillDefaultSkins(*root.AddComponent<SkinManager>()); });
    world.RegisterScene(launchScene, [](engine::World& w) { w.CreateNode("EmptyStart")->AddComponent<EmptyStart>(); });
    // The scene names are repeated as plain text in EmptyStart::Start and SceneForRestart, so a
    // rename has to be made in all of them.
    world.RegisterScene("Scene1", BuildLevelScene);
    world.RegisterScene("Feeding", BuildFeedingScene);
    world.RegisterScene("Football", BuildFootballScene);
}

} // namespace game
