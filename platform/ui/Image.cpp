/*
 * Binds Image members by name and keeps fillAmount within 0..1, leaving the old value in place on
 * NaN.
 */
#include "platform/ui/Image.h"

#include <cmath>

void Image::Describe(TypeBuilder<Image>& t) {
    t.Op("SetFillAmount", &Image::SetFillAmount);
    t.Field("sprite", &Image::sprite);
    t.Field("overrideSprite", &Image::overrideSprite);
}

void Image::SetFillAmount(float value) {
    if (std::isnan(value)) return;
    fillAmount.Store(Mathf::Clamp01(value));
}
