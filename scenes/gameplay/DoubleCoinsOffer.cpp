#include "scenes/gameplay/DoubleCoinsOffer.h"

#include "state/Constants.h"

void DoubleCoinsOffer::OnEnable() {
    // The reward doubles head shots x 10 + kills x 105: nothing when both are 0.
    // It only hides: a reward already paid has hidden the offer for good.
    if (Constants::killCounter != 0 || Constants::headShotCounter != 0) return;
    if (offer) offer->SetActive(false);
    if (badge) badge->SetActive(false);
}
