#pragma once
// SplashScene: the start-up sequence. When it starts it plays the intro video, shows the
// studio logo, reports "GameStart" and, 3 s of game time later, loads "MainMenu" in the
// background with activation held until 0.9. The start-up ad placement runs once, when
// the load first reaches 0.8. It may sit disabled in the scene until the consent popup
// enables it: the sequence begins at its first Start, whenever that is.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioSource.h"
#include "startup/StreamVideo.h"

class SplashScene : public Behaviour {
    COMPONENT(SplashScene)
public:
    static void Describe(TypeBuilder<SplashScene>& t);

    Ref<StreamVideo> streamVideo;
    Ref<GameObject> kestroneSplash;
    Ref<GameObject> gameSplash;
    Ref<AudioSource> firstSound;
    Ref<AudioSource> secondSound;
    Ref<AudioSource> logoSound;
    bool showAd = false;

    Routine LoadMenu();
    Routine LoadScene(std::string sceneName);

protected:
    void Start() override;
};
