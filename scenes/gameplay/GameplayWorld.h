#pragma once
// GameplayWorld: what a gameplay scene holds around the fight: the sun and the two skies,
// the scene geometry of the level file, the audio manager with the mission's stings, the
// persistent loot holder, the bullet camera where walkers are, and the props of the file
// (scene-wide here; a level's own props go through MakeProp under its scenery).
//
// Props by kind: coin pick-ups, explosive barrels, mines, breakable crates, falling props,
// game-over zones, a spinning windmill, scrolling flag and water, a trigger that sets off
// distant rocket fire, a chiming gong (an animation event rings it), a ledge trigger that
// arms a hidden coin, the drone encounter (a chasing drone that fires down, its rotors,
// its break-up, a turret that watches the player), a rolling-debris hazard, and the
// level's monster trigger.
#include "scenes/LevelData.h"

struct GameplayContext;
class GameObject;
class Transform;

class GameplayWorld {
public:
    // Sun, skies, geometry, audio and loot: before the player.
    static void Build(GameplayContext& g);
    // The scene-wide props, some of which watch or chase the player: after it.
    static void BuildProps(GameplayContext& g);

    // A solid box of the scene (its base centre at the block's position).
    static GameObject* MakeBlock(const BlockData& block, Transform* parent);
    static GameObject* MakeProp(GameplayContext& g, const PropData& prop, Transform* parent);
    // The bullet camera: launched at the last walker, it makes that kill on impact.
    static void MakeBulletCamera(GameplayContext& g);

private:
    static void MakeSunAndSky(GameplayContext& g);
    static void MakeAudio(GameplayContext& g);
    static void MakeLoot();
    static GameObject* MakeDrone(GameplayContext& g, const PropData& prop, Transform* parent);
};
