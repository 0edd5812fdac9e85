#pragma once

// Where a banner sits on screen; the values are the ad SDK's (top 0, bottom-left 4).
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

// "Top", "BottomLeft" ...; null for a value outside the list.
const char* AdPositionName(AdPosition position);
