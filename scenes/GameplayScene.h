#pragma once
// BuildGameplayScene: builds a gameplay scene ("DustEnvironment", "DockYard", "Dust2",
// "GamePlay", "Endless_Mode") from its level file, data/levels/<sceneName>.json, for the
// map and level being started ("Selected_Map", Constants::levelSelected):
//   the world (sun and skies, geometry, audio manager, loot holder), the player with its
//   camera and weapons, the mission controller with its HUD and dialogs, the levels with
//   their handlers, enemies and scenery, the scene's props, and the bullet camera where
//   walkers come. The game's rules go into the kits first, so every kit component of the
//   scene is made with them.
// A level file that cannot be read leaves an empty scene with a camera, after an error
// line that names the file and what is wrong.
#include <string>

class Scene;

void BuildGameplayScene(Scene& scene, const std::string& sceneName);
