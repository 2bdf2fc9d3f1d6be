#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SceneCamera.h"
#include "game/frame/BaseGameManager.h"
#include "game/level/StateAnimator.h"

namespace game {

// The level camera: its size on tall phones, shakes, the lift for the revive offer, the push of
// the saucer's arrival, and the fog in front of everything.
class CameraBehavior : public engine::Behaviour<CameraBehavior>, public BaseSceneManager<CameraBehavior> {
public:
    static constexpr float tallOrthographicSize = 6.0869565f;
    static constexpr float liftHeight = 1.5f; // how far "Up" raises the view
    static constexpr float pushLength = 0.2f;

    engine::Ref<StateAnimator> animator;
    engine::Ref<engine::SceneCamera> camera;
    engine::Ref<engine::Node> fog;

    void Start() override;
    void LateUpdate() override;

    void Shake() { Play("Base Layer.CameraShake"); }
    void Up() { Play("Base Layer.Up"); }
    void Down() { Play("Base Layer.Down"); }
    void Push(float angle);
    void SetFogEnabled(bool isOn);

    // Where the animator's present state puts the camera, from its resting place.
    engine::Vec3 StateOffset() const;

private:
    void Play(const char* state);
    engine::Task PushSequence(float angle);
    engine::Vec3 restPosition;
};

} // namespace game
