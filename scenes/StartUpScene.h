#pragma once
// StartUpScene: the build's first scene. The persistent advertisement manager (with the
// SDK's consent component), the studio logo, the game's title and the intro video with its
// three logo sounds, and the consent popup on top. The splash sequence sits disabled until
// the popup is confirmed: the popup's confirm button enables it, and a later launch whose
// consent was confirmed before enables it at once.
class Scene;

class StartUpScene {
public:
    static void Build(Scene& scene);
};
