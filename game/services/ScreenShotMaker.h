#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Store screenshots on the C key: the screen as it stands, drawn again at 1242x2208
// ("iPhonePlus_n.png") and 2048x2732 ("iPadPro_n.png") into the data folder.
class ScreenShotMaker : public engine::Behaviour<ScreenShotMaker> {
public:
    static constexpr int kPhoneWidth = 1242, kPhoneHeight = 2208;
    static constexpr int kPadWidth = 2048, kPadHeight = 2732;

    void Update() override;
    bool IsBusy() const { return busy; }

private:
    engine::Task MakeScreenshots();
    bool busy = false;
    bool warned = false;
};

ScreenShotMaker* CreateScreenShotMaker();

} // namespace game
