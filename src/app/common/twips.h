#pragma once

#include <QPaintDevice>

#include <cmath>

namespace brisowell::app {

// Sizes are designed and stored in twips (1/1440 inch); on screen they become
// device-independent pixels: 15 twips a pixel at 96 DPI.
inline int twipsToPixels(double twips, int dpi = 96) { return static_cast<int>(std::lround(twips * dpi / 1440.0)); }
inline int pixelsToTwips(int pixels, int dpi = 96) { return static_cast<int>(std::lround(pixels * 1440.0 / dpi)); }

inline int logicalDpi(const QPaintDevice* device) { return device ? device->logicalDpiX() : 96; }

} // namespace brisowell::app
