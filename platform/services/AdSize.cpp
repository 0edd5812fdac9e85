/*
 * Names a banner size: 300 x 250 gives "MediumRectangle", 728 x 90 gives "728x90".
 */
#include "platform/services/AdSize.h"

std::string AdSize::Name() const {
    if (*this == Banner) return "Banner";
    if (*this == MediumRectangle) return "MediumRectangle";
    return std::to_string(width) + "x" + std::to_string(height);
}
