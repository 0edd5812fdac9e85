/*
 * Aims from the target's current transform on each Update, so tragate must be assigned.
 */
#include "mission/Looking.h"

#include "platform/core/GameObject.h"

void Looking::Describe(TypeBuilder<Looking>& t) {
    t.Field("tragate", &Looking::tragate);
}

void Looking::Update() {
    transform().LookAt(*tragate);
}
