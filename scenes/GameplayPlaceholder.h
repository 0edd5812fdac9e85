#pragma once
// GameplayPlaceholder: stands in for the gameplay scenes ("DustEnvironment", "DockYard",
// "Dust2", "GamePlay", "Endless_Mode") until their builder lands, so that the menu's
// loads find the names in the build. It is an empty scene with a camera. The gameplay
// scene builder replaces it in GameScenes::Register.
class Scene;

class GameplayPlaceholder {
public:
    static void Build(Scene& scene);
};
