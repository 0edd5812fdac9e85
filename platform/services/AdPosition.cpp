/*
 * Turns a banner position into its enumerator's spelling through a switch, returning string
 * literals that callers need not free.
 */
#include "platform/services/AdPosition.h"

const char* AdPositionName(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return "Top";
        case AdPosition::Bottom:
            return "Bottom";
        case AdPosition::TopLeft:
            return "TopLeft";
        case AdPosition::TopRight:
            return "TopRight";
        case AdPosition::BottomLeft:
            return "BottomLeft";
        case AdPosition::BottomRight:
            return "BottomRight";
        case AdPosition::Center:
            return "Center";
    }
    // Reached when an integer outside 0 to 6, such as 7, was cast to AdPosition.
    return nullptr;
}
