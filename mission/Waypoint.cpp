/*
 * Hides the marker's renderer at start, if it has one.
 */
#include "mission/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/media/Renderer.h"

void Waypoint::Start() {
    if (auto renderer = GetComponent<Renderer>()) renderer->enabled = false;
}
