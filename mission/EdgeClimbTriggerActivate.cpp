/*
 * Any collider that enters switches `triggerToActivate` on; there is no tag test.
 */
#include "mission/EdgeClimbTriggerActivate.h"

void EdgeClimbTriggerActivate::Describe(TypeBuilder<EdgeClimbTriggerActivate>& t) {
    t.Field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::OnTriggerEnter(Collider& /*other*/) {
    triggerToActivate->enabled = true;
}
