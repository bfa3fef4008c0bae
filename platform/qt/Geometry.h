#pragma once
// Twips, the unit every form and control position is kept in, and screen
// pixels. 15 twips make one pixel at 96 dots per inch; Qt's own high-DPI
// scaling takes care of denser screens.

#include <cmath>

namespace qtfront {

inline constexpr double kTwipsPerPixel = 15.0;

inline int toPixels(double twips) { return static_cast<int>(std::lround(twips / kTwipsPerPixel)); }
inline float toTwips(double pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

/// A point in twips, as the forms' mouse events take it.
struct TwipsPoint {
    float x = 0;
    float y = 0;
};

}  // namespace qtfront
