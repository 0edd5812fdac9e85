#pragma once
// SceneAudit: checks a built scene's wiring before it runs, the way its buttons and
// components will use it:
//  - every bound call of its event lists (button clicks, toggle and slider changes, video
//    player events, the panels' onEnable / onDisable lists) has a live target whose type
//    binds that operation with that many arguments;
//  - every reference field a component describes (a single reference or a list entry) is
//    set, except the ones the caller names as optional ("Type.field"); class-level fields
//    are set at run time and not checked;
//  - no two buttons share an object name, so a script's `tap NAME` means one button.
// It also lists the operations the scene binds, for checks of what a screen leaves unwired.
// Parts of the scene left to be built when needed are built first, so all of it is checked.
// Each problem names the object and what is wrong. Animation and animator events are not
// reachable from outside their tracks and are not checked.
#include <set>
#include <string>
#include <vector>

class Scene;

class SceneAudit {
public:
    static std::vector<std::string> UnboundCalls(const Scene& scene);
    static std::vector<std::string> EmptyReferences(const Scene& scene,
                                                    const std::set<std::string>& optional);
    static std::vector<std::string> DuplicateButtonNames(const Scene& scene);
    // Every operation the scene's event lists call, as "Type.Operation".
    static std::set<std::string> BoundOperations(const Scene& scene);
};
