#pragma once
// BannerPlacement: where a banner lies on a screen, for the front ends that draw the
// simulated banners and for the layout check that keeps the game's UI out from under them.
// Density-independent pixels are taken as the screen height over 720 (at least 0.5), as a
// landscape phone of 720 dp height shows them.
#include "platform/services/AdPosition.h"
#include "platform/services/AdSize.h"
#include "platform/ui/Rect.h"

class BannerPlacement {
public:
    // Pixels per density-independent pixel on a screen of that height.
    static float DensityOf(float screenHeight);
    // The banner's rectangle in screen pixels (origin bottom-left, y up).
    static Rect ScreenRect(AdSize size, AdPosition position, float screenWidth, float screenHeight);
};
