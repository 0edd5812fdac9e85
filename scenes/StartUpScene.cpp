/*
 * Builds the launch scene: a camera, the ads object, a splash object that starts disabled, and one
 * canvas holding the intro video, two splash panels and the consent popup. Control begins at the
 * popup, whose confirm button enables the SplashScene. The video player's events and the
 * activation of the logo panel then trigger the sounds, and the end of the video reveals the
 * title. AddSplash has to run before the two canvas builders, because both work on the SplashScene
 * it returns.
 */
#include "scenes/StartUpScene.h"

#include "audio/OnEnableDisable.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/media/AudioSource.h"
#include "platform/media/VideoPlayer.h"
#include "platform/services/ConsentController.h"
#include "platform/ui/RawImage.h"
#include "scenes/ui/SceneKit.h"
#include "startup/GDRPPopupCallbacks.h"
#include "startup/SplashMusic.h"
#include "startup/SplashScene.h"
#include "startup/StreamVideo.h"

namespace {

constexpr float kIntroSeconds = 1.5f;
// Frames the intro takes to prepare: more than none, so the video waits its one second.
constexpr int kIntroPrepareFrames = 3;

// The consent component is added first, so that its pointer exists when the wrapper on the same
// object is handed it.
void AddAdsManager() {
    GameObject* object = GameObject::Create("AdsManager");
    auto* consent = object->AddComponent<ConsentController>();
    auto* ads = object->AddComponent<AdsManagerWrapper>();
    ads->_consentController = consent;
}

// With playOnAwake off the source stays silent until a caller plays it; as a child it goes when
// its parent goes.
AudioSource* Sound(const std::string& name, GameObject& parent, float seconds) {
    GameObject* object = GameObject::Create(name, &parent.transform());
    AudioSource* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = AudioClip::Create(name, seconds);
    return source;
}

SplashScene* AddSplash() {
    GameObject* object = GameObject::Create("Splash");
    SplashScene* splash = object->AddComponent<SplashScene>();
    splash->enabled = false;  // until the consent popup is confirmed
    SplashMusic* music = object->AddComponent<SplashMusic>();
    // The chained assignments give SplashMusic and SplashScene the same three sources, so
    // whichever plays or stops a sound acts on the one the other holds.
    music->firstSound = splash->firstSound = Sound("splash_first", *object, 0.8f);
    music->secondSound = splash->secondSound = Sound("splash_second", *object, 0.8f);
    music->logoSound = splash->logoSound = Sound("splash_logo", *object, 1.2f);
    return splash;
}

// The intro video fills the screen; the studio logo and the title come over it, each with
// its sound: the first when the video is ready, the logo's with the logo, the second with
// the title when the video has played.
void AddSplashScreens(GameObject& canvas, SplashScene& splash) {
    // Added before the two panels, so that they draw over the video once they are active.
    GameObject* video = SceneKit::AddGroup("IntroVideo", canvas, Place::Fill());
    RawImage* screen = video->AddComponent<RawImage>();
    VideoPlayer* player = video->AddComponent<VideoPlayer>();
    player->clip = "intro_video";
    player->length = kIntroSeconds;
    player->prepareFrames = kIntroPrepareFrames;
    StreamVideo* stream = video->AddComponent<StreamVideo>();
    stream->rawImage = screen;
    stream->videoPlayer = player;
    splash.streamVideo = stream;

    // Needs the SplashMusic that AddSplash put on the same object; the result is dereferenced at
    // once.
    SplashMusic& music = *splash.GetComponent<SplashMusic>();
    splash.kestroneSplash = SceneKit::AddPanel("KestroneSplash", canvas, Place::Fill(), false,
                                               "splash_background", Color::black());
    SceneKit::AddImage("StudioLogo", *splash.kestroneSplash, Place::Center(0, 0, 420, 240),
                       "studio_logo");
    // Tied to the panel's activation, so whoever shows the logo also gets its sound. The panel is
    // still inactive here, so nothing plays during the build.
    splash.kestroneSplash->AddComponent<OnEnableDisable>()->onEnable.AddCall(&music,
                                                                             "PlayLogoSound");
    splash.gameSplash =
        SceneKit::AddPanel("GameSplash", canvas, Place::Fill(), false, "title_background");
    SceneKit::AddImage("GameTitle", *splash.gameSplash, Place::Center(0, 60, 640, 220),
                       "game_title");

    // Methods are bound by name as strings, so renaming one in its class means changing it here
    // too.
    player->prepareCompleted.AddCall(&music, "PlayFirstSound");
    player->loopPointReached.AddCall(&music, "PlaySecondSound");
    player->loopPointReached.AddCall(splash.gameSplash, "SetActive", true);
}

// Two steps: "I accept" swaps in the accepted mark and the live confirm button; confirming
// records the consent, hides the popup and starts the splash.
void AddConsentPopup(GameObject& canvas, SplashScene& splash) {
    GameObject* popup =
        SceneKit::AddPanel("GDPRPopup", canvas, Place::Fill(), true, "dim", Color{0, 0, 0, 0.85f});
    auto* callbacks = popup->AddComponent<GDRPPopupCallbacks>();
    callbacks->splashScene = &splash;
    GameObject* box = SceneKit::AddPanel("GDPRBox", *popup, Place::Center(0, 0, 760, 460));
    SceneKit::AddText("GDPRHeading", *box, Place::Corner({0.5f, 1}, 0, -20, 700, 50),
                      "Your privacy", 32);
    SceneKit::AddText("GDPRBody", *box, Place::Center(0, 50, 680, 200),
                      "We use your data to improve the game and to show ads. Please confirm "
                      "that you accept our privacy policy.",
                      22, TextAnchor::UpperLeft);

    // The button and the accepted mark share one rectangle, so the swap happens in place; the mark
    // starts hidden.
    Button* accept =
        SceneKit::AddButton("IAcceptButton", *box, Place::Center(-170, -110, 280, 64), "I accept");
    accept->onClick.AddCall(callbacks, "IAcceptedButtonClicked");
    callbacks->IAccetptedButton = &accept->gameObject();
    callbacks->IAcceptedDoneButton =
        &SceneKit::AddImage("IAcceptedDone", *box, Place::Center(-170, -110, 280, 64),
                            "accepted_mark")
             ->gameObject();
    callbacks->IAcceptedDoneButton->SetActive(false);

    Button* waiting = SceneKit::AddButton("OkButton", *box, Place::Center(170, -110, 280, 64),
                                          "Confirm", "button_disabled");
    waiting->interactable = false;  // lit only once accepted
    callbacks->OkButton = &waiting->gameObject();
    // Takes the same rectangle as the disabled button above, so just one of the two may be active
    // at a time.
    Button* confirm =
        SceneKit::AddButton("AfterOkButton", *box, Place::Center(170, -110, 280, 64), "Confirm");
    confirm->onClick.AddCall(callbacks, "AfterOkButtonClicked");
    // The popup's own step stores the flag; starting the splash is the scene's part.
    confirm->onClick.AddListener([splashRef = Ref<SplashScene>(&splash)] {
        // The lambda outlives this method, so it holds a Ref and tests it; with the splash gone,
        // the click starts nothing.
        if (splashRef) splashRef->enabled = true;
    });
    callbacks->AfterOkButton = &confirm->gameObject();
    callbacks->AfterOkButton->SetActive(false);

    Button* privacy = SceneKit::AddButton("PrivacyButton", *box, Place::Center(0, -190, 300, 48),
                                          "Privacy policy", "link");
    privacy->onClick.AddCall(callbacks, "OnPrivacyButtonClicked");
}

}  // namespace

// The popup is built last so that it lies over the video and the splash panels on the shared
// canvas.
void StartUpScene::Build(Scene&) {
    SceneKit::AddCamera("Main Camera");
    AddAdsManager();
    SplashScene* splash = AddSplash();
    GameObject& canvas =
        SceneKit::AddCanvas("StartUpCanvas", RenderMode::ScreenSpaceOverlay)->gameObject();
    AddSplashScreens(canvas, *splash);
    AddConsentPopup(canvas, *splash);
}
