#pragma once
#include <string>

// A banner size in density-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;

    static const AdSize Banner;           // the standard banner, 320 x 50
    static const AdSize MediumRectangle;  // 300 x 250

    bool operator==(const AdSize&) const = default;
    // "Banner", "MediumRectangle" or "<w>x<h>".
    std::string Name() const;
};

inline const AdSize AdSize::Banner{320, 50};
inline const AdSize AdSize::MediumRectangle{300, 250};
