/*
 * Applies one fixed turn per Update to a bounded set of objects.
 */
#include "mission/MOTORS.h"

#include <algorithm>

void MOTORS::Describe(TypeBuilder<MOTORS>& t) {
    t.Field("fans", &MOTORS::fans).Field("speed", &MOTORS::speed);
}

void MOTORS::Update() {
    // Six fans give 4 and two fans give 2, so the index stays inside the list.
    const std::size_t last = std::min<std::size_t>(kFans, fans.size());
    for (std::size_t i = 0; i < last; ++i)
        if (GameObject* fan = fans[i].Get())
            fan->transform().Rotate(Vector3::forward(), speed, Space::Self);
}
