#pragma once
// Image: a sprite drawn in its rectangle, tinted by its colour. A Filled image shows only
// fillAmount (0 to 1) of itself, for progress bars and countdowns.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/WidgetProperty.h"

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
public:
    COMPONENT(Image)
public:
    static void Describe(TypeBuilder<Image>& t);

    std::string sprite;          // sprite name; empty draws a plain rectangle
    std::string overrideSprite;  // shown instead of sprite while not empty
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    bool preserveAspect = false;

    // Assignments are clamped to 0..1; NaN is ignored.
    void SetFillAmount(float value);
    WidgetProperty<Image, float, &Image::SetFillAmount> fillAmount{*this, 1.0f};

    // The sprite that draws: the override when set, else the sprite.
    const std::string& activeSprite() const {
        return overrideSprite.empty() ? sprite : overrideSprite;
    }
};
