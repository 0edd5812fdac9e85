/*
 * Moves an object from waypoint to waypoint and runs the events bound to each one it reaches.
 * StartMove checks the setup and resets the walk; Update then takes one step a frame towards
 * nextPoint. A step that reaches the waypoint goes through Arrive, which runs the events first and
 * then lets Advance choose the next index. The moving flag says whether there is a walk at all,
 * while paused and resumeAt only hold it.
 */
#include "platform/kits/path/PathFollower.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

void PathFollower::Describe(TypeBuilder<PathFollower>& t) {
    t.Op("StartMove", &PathFollower::StartMove);
    t.Op("Pause", &PathFollower::Pause);
    t.Op("Resume", &PathFollower::Resume);
    t.Op("Stop", &PathFollower::Stop);
    t.Op("ChangeSpeed", &PathFollower::ChangeSpeed);
    t.Field("waypoints", &PathFollower::waypoints);
    t.Field("speed", &PathFollower::speed);
}

void PathFollower::Start() {
    if (moveOnStart) StartMove();
}

// Runs before StartMove touches any state, so a failed check leaves a walk already under way as it
// was. An event bound to an index outside the list also refuses the start, since it could never
// run.
bool PathFollower::CheckWaypoints() const {
    const std::string who = "PathFollower on '" + name() + "'";
    if (waypoints.empty()) {
        Log::Error(who + " has no waypoints to follow");
        return false;
    }
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (!waypoints[i]) {
            Log::Error(who + ": waypoint " + std::to_string(i) + " is missing");
            return false;
        }
    }
    for (const PathWaypointEvent& e : waypointEvents) {
        if (e.waypoint < 0 || e.waypoint >= static_cast<int>(waypoints.size())) {
            Log::Error(who + " has events for waypoint " + std::to_string(e.waypoint) +
                       ", outside its " + std::to_string(waypoints.size()) + " waypoints");
            return false;
        }
    }
    return true;
}

void PathFollower::StartMove() {
    if (!CheckWaypoints()) return;
    nextPoint = 0;
    direction = 1;
    paused = false;
    resumeAt = -1;
    moving = true;
    // Waypoint 0 stays the target even when the object is placed on it, so its events run on
    // arrival with or without this jump.
    if (startAtFirstPoint) transform().SetPosition(waypoints[0]->position());
}

void PathFollower::Pause(float seconds) {
    paused = true;
    // The deadline is an absolute game time: Pause(2) at time 10 resumes at 12. The value -1 means
    // no deadline, and Update then waits for Resume. A second Pause replaces the deadline of the
    // first.
    resumeAt = seconds > 0 ? Time::timeAsDouble() + seconds : -1;
}

void PathFollower::Resume() {
    paused = false;
    resumeAt = -1;
}

void PathFollower::Stop() {
    moving = false;
    paused = false;
    resumeAt = -1;
}

void PathFollower::ChangeSpeed(float value) {
    // NaN fails every comparison, so the negated test refuses it along with negative numbers;
    // isfinite then catches infinity.
    if (!(value >= 0) || !std::isfinite(value)) {
        Log::Error("PathFollower on '" + name() + "' was given the speed " + std::to_string(value) +
                   "; a speed is a finite number of 0 or more");
        return;
    }
    speed = value;
}

void PathFollower::Update() {
    if (!moving) return;
    if (paused) {
        if (resumeAt < 0 || Time::timeAsDouble() < resumeAt) return;
        // Falls through after resuming, so the object walks in this same frame.
        Resume();
    }
    // StartMove found each waypoint present, but one can be destroyed during the walk, so the
    // reference is tested again each frame.
    const Transform* point = waypoints[nextPoint].Get();
    if (!point) {
        Log::Error("PathFollower on '" + name() + "': waypoint " + std::to_string(nextPoint) +
                   " was destroyed; the walk ends");
        Stop();
        return;
    }
    Transform& self = transform();
    const Vector3 from = self.position();
    const Vector3 to = point->position();
    // At speed 5 and a frame of 0.1 s the step is 0.5. A waypoint 0.4 away then counts as reached,
    // as 0.16 <= 0.25, and the unused 0.1 is not carried into the next segment.
    const float step = speed * Time::deltaTime();
    // Arrival is decided by the step, not by reading the position back: under a moved or
    // turned parent the world position comes back off by rounding and would never equal `to`.
    const bool arrives = (to - from).sqrMagnitude() <= step * step;
    self.SetPosition(Vector3::MoveTowards(from, to, step));
    // Dropping the height keeps the object upright on slopes. The length check below skips the
    // turn when the waypoint is straight above or below, where there is no heading to face.
    const Vector3 flat(to.x - from.x, 0.0f, to.z - from.z);
    if (lookForward && flat.sqrMagnitude() > 1e-8f)
        self.SetRotation(Quaternion::LookRotation(flat));
    if (arrives) Arrive();
}

// Events run before Advance, so currentPoint() still names the reached waypoint inside them. A
// Pause called by an event does not stop Advance; it holds the object before its first step
// towards the next waypoint.
void PathFollower::Arrive() {
    const int reached = nextPoint;
    RunEvents(reached);
    // An event may have stopped or restarted the walk.
    if (!moving || nextPoint != reached) return;
    Advance();
}

void PathFollower::RunEvents(int waypoint) {
    for (const PathWaypointEvent& e : waypointEvents)
        if (e.waypoint == waypoint) e.events.Invoke();
}

void PathFollower::Advance() {
    const int last = static_cast<int>(waypoints.size()) - 1;
    const int candidate = nextPoint + direction;
    if (candidate >= 0 && candidate <= last) {
        nextPoint = candidate;
        return;
    }
    // A single waypoint cannot loop: it would arrive again every frame.
    if (loopType == PathLoopType::Once || last == 0) {
        moving = false;
    } else if (loopType == PathLoopType::Loop) {
        nextPoint = 0;
    } else {
        // With three waypoints, reaching 2 while going forward gives candidate 3, so direction
        // becomes -1 and nextPoint 1. The end waypoint is not visited twice in a row.
        direction = -direction;
        nextPoint += direction;
    }
}
