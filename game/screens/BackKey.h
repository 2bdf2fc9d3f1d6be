#pragma once

namespace game {

// The back key (Escape) as a screen sees it: pressed this frame and not taken by what lies over
// the screens (a dialog, a list of achievements, a video spot), which close themselves with it.
bool BackPressed();

// Said by an overlay that closed itself with this frame's back key, so the screen under it,
// updated later in the same frame, does not act on it too.
void BackKeyTaken();

} // namespace game
