#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"

#include "engine/ui/Canvas.h"
#include "game/services/ShareNotice.h"

namespace engine {
class World;
} // namespace engine

namespace game {

// The photo to share: the bird (after a level, with the level and its stars) or the fed chicks
// (after a feeding run, with the score), drawn away from the screen into a PNG in the data
// folder and handed to the system's sharing. The panel is activated by its caller and hides
// itself once the photo has been handed over; its canvas is drawn only into the photo.
class PhotoLab : public engine::Behaviour<PhotoLab> {
public:
    static constexpr const char* photoName = "darade_photo.png";
    static constexpr int kMaxChicks = 5;

    engine::Ref<engine::TextRenderer> levelCompleted, scoreText;
    engine::Ref<engine::SkeletonPlayer> bird;
    std::vector<engine::Ref<engine::Node>> birdHolders; // entry k holds k + 1 birds
    std::vector<std::string> poses{"photo1", "photo2", "photo3"};
    std::array<engine::Ref<engine::SkeletonPlayer>, 3> starSkeletons;
    engine::Ref<engine::Node> levelStage, feedingStage;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<ShareNotice> notice;
    int photoWidth = 1024, photoHeight = 1024;

    // level counted from 0, stars 0 to 3.
    void SharePhotoLevels(int level, int stars, const std::string& text);
    void SharePhotoInfinite(int score, const std::string& text, const std::vector<std::string>& skinNames);
    void SharePhotoSystem(const std::string& text);

    static std::string PhotoPath();
    bool IsShooting() const { return shooting; }

private:
    engine::Task TakePhoto(std::string text);
    void Share(const std::string& shareText, const std::string& photoPath, const std::string& subject);
    std::string DrawPose();
    bool shooting = false;
};

// Builds the inactive panel (and its notice) as roots of the current scene.
PhotoLab* BuildPhotoLab(engine::World& world);

} // namespace game
