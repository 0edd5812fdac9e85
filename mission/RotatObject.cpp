/*
 * Turns by a constant local step: a component of 0.5 gives 5 degrees per Update.
 */
#include "mission/RotatObject.h"

#include "platform/core/GameObject.h"

void RotatObject::Update() {
    transform().Rotate(rotateAxes * 10.0f, Space::Self);
}
