#pragma once
// RelayaAdsSampleScene: the advertising sample scene. The sample's start screen (`Splash`,
// with its consent toggle and initialize button) and the simpler twin ad manager
// (`AdsHandler`, which initializes the SDK when it starts) with buttons for each format.
// The game never loads it; Splash.LevelLoad does.
class Scene;

class RelayaAdsSampleScene {
public:
    static void Build(Scene& scene);
};
