#pragma once
// The camera's horizontal range narrows on wider screens, since more of the scene is
// visible: by 0 (up to 4:3-ish, ratio <= 1.4), 2 (<= 1.6), 3 (<= 1.8) or 5 units at
// each end of the range set for a 4:3 screen.

namespace game {

// Units the 4:3 range moves in at each end for a screen of width / height `aspectRatio`.
float EdgeBoundaryInset(float aspectRatio);

// Width / height of the current screen, as a float (1 when the screen size is unknown).
float CurrentScreenAspectRatio();

}  // namespace game
