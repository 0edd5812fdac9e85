#pragma once
// ZoomSliderManager: the scope's zoom slider. It spans the weapon's field of view from
// its first zoom (slider maximum, no extra zoom) down to its strongest zoom (minimum);
// moving the slider sets the weapon's zoom field of view (lower is stronger).
#include "platform/core/Behaviour.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/ui/Slider.h"

class ZoomSliderManager : public Behaviour {
    COMPONENT(ZoomSliderManager)
public:
    static void Describe(TypeBuilder<ZoomSliderManager>& t);

    Ref<Slider> sd;
    Ref<FpsWeapon> wb;

    void ZoomPressed();
    void OnZoomValueChange();

protected:
    void Awake() override;

private:
    // Back to the weapon's first zoom, the slider spanning its range.
    void ResetToWeapon();
};
