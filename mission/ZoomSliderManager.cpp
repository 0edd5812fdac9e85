/*
 * Ties a slider to the zoom of the weapon found in the scene: ResetToWeapon takes the range from
 * the weapon, and OnZoomValueChange writes the slider's value back.
 */
#include "mission/ZoomSliderManager.h"

#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void ZoomSliderManager::Describe(TypeBuilder<ZoomSliderManager>& t) {
    t.Op("ZoomPressed", &ZoomSliderManager::ZoomPressed);
    t.Op("OnZoomValueChange", &ZoomSliderManager::OnZoomValueChange);
    t.Field("sd", &ZoomSliderManager::sd).Field("wb", &ZoomSliderManager::wb);
}

namespace {

std::string Number(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

void ZoomSliderManager::Awake() {
    sd = GetComponent<Slider>();
    wb = FindObjectOfType<FpsWeapon>();
    ResetToWeapon();
}

void ZoomSliderManager::ResetToWeapon() {
    wb->zoomFOV = wb->startZoomFOV;
    // With a startZoomFOV of 40 and a maxZoomFOV of 10, the slider runs from 10 to 40 and rests at
    // 40.
    sd->maxValue = wb->zoomFOV;
    sd->minValue = wb->maxZoomFOV;
    sd->value = sd->maxValue;
    Log::Info(Number(sd->value));
}

void ZoomSliderManager::ZoomPressed() {
    // Without a slider the press does nothing, and wb keeps its weapon.
    if (!sd) return;
    Log::Info(sd->LogName());
    // The weapon out now may differ from the one found at creation.
    wb = FindObjectOfType<FpsWeapon>();
    ResetToWeapon();
    Log::Error("gun zooming");
}

void ZoomSliderManager::OnZoomValueChange() {
    Log::Info("zoom change");
    wb->zoomFOV = sd->value;
}
