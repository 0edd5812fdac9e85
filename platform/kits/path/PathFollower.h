#pragma once
// PathFollower: walks its object along a list of waypoints at a speed, facing where it
// goes. Reaching a waypoint runs the event lists bound to that waypoint (a walker's
// attack, a sound), then heads for the next one; at the end of the list it stops, starts
// over, or turns back, by loopType.
//
// Pause(0) holds the follower until Resume; Pause(s) resumes by itself after s seconds of
// game time. Stop ends the walk (StartMove begins again from the first waypoint).
// ChangeSpeed takes effect at once, mid-segment.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

enum class PathLoopType { Once, Loop, PingPong };

struct PathWaypointEvent {
    int waypoint = 0;  // index into waypoints
    EventList events;
};

class PathFollower : public Behaviour {
    COMPONENT(PathFollower)
public:
    static void Describe(TypeBuilder<PathFollower>& t);

    std::vector<Ref<Transform>> waypoints;
    float speed = 5.0f;  // units per second
    PathLoopType loopType = PathLoopType::Once;
    bool lookForward = true;        // face the waypoint being walked to
    bool moveOnStart = true;        // begin walking when the component starts
    bool startAtFirstPoint = true;  // place the object on waypoint 0 when the walk begins
    std::vector<PathWaypointEvent> waypointEvents;

    // Begins the walk from the first waypoint.
    void StartMove();
    // Holds the walk; 0 seconds (or less) waits for Resume, more resumes by itself.
    void Pause(float seconds);
    void Resume();
    // Ends the walk where the object stands.
    void Stop();
    void ChangeSpeed(float value);

    bool IsMoving() const { return moving; }
    bool IsPaused() const { return paused; }
    // The waypoint being walked to.
    int currentPoint() const { return nextPoint; }

    void Start() override;
    void Update() override;

private:
    bool CheckWaypoints() const;
    void Arrive();
    void Advance();
    void RunEvents(int waypoint);

    int nextPoint = 0;
    int direction = 1;  // +1 forward, -1 on the way back of a ping-pong
    bool moving = false;
    bool paused = false;
    double resumeAt = -1;  // game time of an automatic resume; < 0 when none
};
