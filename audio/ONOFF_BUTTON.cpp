/*
 * Each toggle flips the flag first and then applies it to the graphic, so both agree afterwards.
 */
#include "audio/ONOFF_BUTTON.h"

void ONOFF_BUTTON::Describe(TypeBuilder<ONOFF_BUTTON>& t) {
    t.Op("ontoogle", &ONOFF_BUTTON::ontoogle);
    t.Field("greenimage", &ONOFF_BUTTON::greenimage).Field("isgreen", &ONOFF_BUTTON::isgreen);
}

void ONOFF_BUTTON::ontoogle() {
    isgreen = !isgreen;
    greenimage->SetActive(isgreen);
}
