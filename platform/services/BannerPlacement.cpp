/*
 * Scales a banner's size by the screen's density, then picks its corner from three horizontal and
 * three vertical offsets.
 */
#include "platform/services/BannerPlacement.h"

#include <algorithm>

float BannerPlacement::DensityOf(float screenHeight) {
    // The floor takes over below 360 pixels of height: 300 would give about 0.42 but yields 0.5.
    return std::max(0.5f, screenHeight / 720);
}

Rect BannerPlacement::ScreenRect(AdSize size, AdPosition position, float w, float h) {
    const float dp = DensityOf(h);
    // On a 2560x1440 screen the density is 2, so a 320x50 banner becomes 640x100, with centre at
    // 960 and top at 1340.
    const float bw = size.width * dp, bh = size.height * dp;
    const float left = 0, centre = (w - bw) / 2, right = w - bw;
    const float top = h - bh, middle = (h - bh) / 2, bottom = 0;
    switch (position) {
        case AdPosition::Top:
            return {centre, top, bw, bh};
        case AdPosition::Bottom:
            return {centre, bottom, bw, bh};
        case AdPosition::TopLeft:
            return {left, top, bw, bh};
        case AdPosition::TopRight:
            return {right, top, bw, bh};
        case AdPosition::BottomLeft:
            return {left, bottom, bw, bh};
        case AdPosition::BottomRight:
            return {right, bottom, bw, bh};
        case AdPosition::Center:
            return {centre, middle, bw, bh};
    }
    // Reached by a value that no case lists; it lands at top centre, like the fallback in
    // BannerView::Create.
    return {centre, top, bw, bh};
}
