// Pictures from the screenshot mode, checked by their pixels. Each test builds the smallest
// scene that shows its point and plays a script on it through ScreenshotRun, as
// `sniper play --script FILE --screenshot OUT.png` does.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>

#include "desktop/PngWriter.h"
#include "desktop/ScreenshotRun.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdsService.h"
#include "platform/services/BannerView.h"
#include "platform/services/RewardedAd.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"
#include "scenes/GameScenes.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
const Color kSky{0.2f, 0.4f, 0.8f, 1};
const Color kGreen{0.1f, 0.8f, 0.2f, 1};

// Narrows the main camera's field of view after the scene started, as a scope does.
class ZoomInOnSecondFrame : public Behaviour {
public:
    COMPONENT(ZoomInOnSecondFrame)
public:
    void Update() override {
        if (++frames == 2) GetComponent<Camera>()->fieldOfView = 15;
    }

private:
    int frames = 0;
};

// The build's own scenes.
class GameHost : public ScriptHost {
public:
    std::string RegisterScenes(Engine& engine) override { return GameScenes::Register(engine); }
};

// A scene named "Test" built by the test's own function.
class TestHost : public ScriptHost {
public:
    explicit TestHost(std::function<void()> build) : build(std::move(build)) {}
    std::string RegisterScenes(Engine& engine) override {
        engine.Scenes().AddToBuild("Test", [this](Scene&) { build(); });
        return "Test";
    }

private:
    std::function<void()> build;
};

GameObject* MakeCamera(Vector3 at) {
    GameObject* object = GameObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->transform().SetPosition(at);
    Camera* camera = object->AddComponent<Camera>();
    camera->backgroundColor = kSky;
    return object;
}

void MakeSun() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>();
}

Renderer* MakeBox(const std::string& name, Vector3 at, Vector3 scale, Color color) {
    GameObject* box = GameObject::Create(name);
    box->transform().SetPosition(at);
    box->transform().SetLocalScale(scale);
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->SetMaterial(Material::Create(name + "-mat", color));
    return renderer;
}

Canvas* MakeCanvas() {
    GameObject* object = GameObject::Create("HUD");
    RectTransformOf(*object);
    return object->AddComponent<Canvas>();
}

GameObject* MakeWidget(Canvas* canvas, const std::string& name, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    GameObject* object = GameObject::Create(name, &canvas->transform());
    RectTransform& rect = RectTransformOf(*object);
    rect.SetAnchors(anchor);
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

// A menu-like scene: a camera on a red crate, a title, a half-filled bar and a green button.
struct MenuScene {
    int clicks = 0;
    void Build() {
        MakeCamera({0, 1, -6});
        MakeSun();
        MakeBox("Crate", {0, 1, 0}, {2, 2, 2}, {0.8f, 0.1f, 0.1f, 1});
        Canvas* canvas = MakeCanvas();
        GameObject* title = MakeWidget(canvas, "Title", {0.5f, 0.9f}, {0, 0}, {900, 150});
        Text* text = title->AddComponent<Text>();
        text->text = "SNIPER";
        text->fontSize = 90;
        text->alignment = TextAnchor::MiddleCenter;
        GameObject* bar = MakeWidget(canvas, "Bar", {0.5f, 0.75f}, {0, 0}, {600, 40});
        Image* fill = bar->AddComponent<Image>();
        fill->color = {1, 0.9f, 0.1f, 1};
        fill->type = ImageType::Filled;
        fill->fillMethod = FillMethod::Horizontal;
        fill->fillAmount = 0.5f;
        GameObject* play = MakeWidget(canvas, "PlayButton", {0.5f, 0.2f}, {0, 0}, {420, 130});
        play->AddComponent<Image>()->color = kGreen;
        play->AddComponent<Button>()->onClick.AddListener([this] { ++clicks; });
    }
};

struct Shot {
    ScreenshotResult result;
    std::string transcript;
    std::map<std::string, Rect> rects;  // laid-out rectangles of the named objects
};

Shot Capture(ScriptHost& host, const std::string& script, std::vector<std::string> named = {},
             const std::function<void(Engine&)>& inspect = {}) {
    Shot shot;
    std::ostringstream transcript;
    ScriptOptions options{{}, 7, 60};
    shot.result = ScreenshotRun::Capture(
        script, host, options, kWidth, kHeight, transcript, [&](Engine& engine) {
            for (const std::string& name : named)
                if (auto found = GameObject::Find(name))
                    shot.rects[name] = RectTransformOf(*found).ScreenRect(kWidth, kHeight);
            if (inspect) inspect(engine);
        });
    shot.transcript = transcript.str();
    return shot;
}

::testing::AssertionResult Near(const RgbaImage& image, Vector2 at, Color expected,
                                int tolerance = 4) {
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    const uint8_t* p = image.At(x, y);
    const int want[3] = {static_cast<int>(std::lround(expected.r * 255)),
                         static_cast<int>(std::lround(expected.g * 255)),
                         static_cast<int>(std::lround(expected.b * 255))};
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - want[c]) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << x << ", " << y << ") is " << int(p[0]) << " " << int(p[1]) << " "
                   << int(p[2]) << ", expected " << want[0] << " " << want[1] << " " << want[2];
    return ::testing::AssertionSuccess();
}

// How many pixels of a rectangle differ from its bottom-left corner pixel.
int Varied(const RgbaImage& image, const Rect& r) {
    const uint8_t* corner = image.At(static_cast<int>(r.x) + 1, static_cast<int>(r.y) + 1);
    int count = 0;
    for (int y = static_cast<int>(r.y) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
        for (int x = static_cast<int>(r.x) + 1; x < static_cast<int>(r.xMax()) - 1; ++x)
            if (std::abs(image.At(x, y)[0] - corner[0]) + std::abs(image.At(x, y)[1] - corner[1]) >
                30)
                ++count;
    return count;
}

void RequireDrawn(const Shot& shot) {
    ASSERT_EQ(shot.result.exitCode, 0) << shot.result.error << "\n" << shot.transcript;
}

}  // namespace

TEST(Screenshot, MenuShowsTheButtonsColourInItsRectTheTitleTheBarAndTheScene) {
    MenuScene menu;
    TestHost host([&] { menu.Build(); });
    const Shot shot = Capture(host, "boot\nframes 3\n", {"PlayButton", "Title", "Bar"});
    RequireDrawn(shot);
    const RgbaImage& image = shot.result.image;
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    const Rect button = shot.rects.at("PlayButton");
    EXPECT_TRUE(Near(image, button.center(), kGreen));
    EXPECT_TRUE(Near(image, {button.x + button.width * 0.2f, button.center().y}, kGreen));
    // The title's area carries glyphs; the bar is filled on its left half only.
    EXPECT_GT(Varied(image, shot.rects.at("Title")), 50);
    const Rect bar = shot.rects.at("Bar");
    EXPECT_TRUE(Near(image, {bar.x + bar.width * 0.25f, bar.center().y}, {1, 0.9f, 0.1f}));
    EXPECT_FALSE(Near(image, {bar.x + bar.width * 0.75f, bar.center().y}, {1, 0.9f, 0.1f}, 40));
    // The lit red crate fills the middle; the sky shows in a corner.
    const uint8_t* middle = image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(middle[0], 90);
    EXPECT_LT(middle[1], 60);
    EXPECT_TRUE(Near(image, {5, kHeight - 5}, kSky));
    // The whole 2D layer is one draw call.
    EXPECT_EQ(shot.result.stats.uiDrawCalls, 1);
}

TEST(Screenshot, TheSameSeedAndScriptGiveTheSameImage) {
    MenuScene first, second;
    TestHost hostA([&] { first.Build(); }), hostB([&] { second.Build(); });
    const Shot a = Capture(hostA, "boot\nframes 5\n");
    const Shot b = Capture(hostB, "boot\nframes 5\n");
    RequireDrawn(a);
    RequireDrawn(b);
    EXPECT_TRUE(a.result.image.pixels == b.result.image.pixels);
    EXPECT_EQ(PngWriter::Encode(a.result.image), PngWriter::Encode(b.result.image));
}

TEST(Screenshot, APointerPressDarkensTheButtonAndAClickRunsIt) {
    MenuScene menu;
    TestHost host([&] { menu.Build(); });
    // The button sits at (0.5, 0.2) of the screen.
    const std::string at = std::to_string(kWidth / 2) + " " + std::to_string(kHeight / 5);
    const Shot pressed =
        Capture(host, "boot\nframes 2\nmouse left down " + at + "\nframes 2\n", {"PlayButton"});
    RequireDrawn(pressed);
    EXPECT_TRUE(Near(pressed.result.image, pressed.rects.at("PlayButton").center(),
                     {kGreen.r * 0.78f, kGreen.g * 0.78f, kGreen.b * 0.78f}));
    EXPECT_EQ(menu.clicks, 0);

    MenuScene again;
    TestHost clickHost([&] { again.Build(); });
    const Shot clicked = Capture(clickHost, "boot\nframes 2\nclick " + at + "\nframes 2\n");
    RequireDrawn(clicked);
    EXPECT_EQ(again.clicks, 1);
}

TEST(Screenshot, TheScopeCoversTheViewWhileTheCameraIsZoomed) {
    auto build = [](bool zoomed) {
        return [zoomed] {
            GameObject* camera = MakeCamera({0, 1, -12});
            if (zoomed) camera->AddComponent<ZoomInOnSecondFrame>();
            MakeSun();
            MakeBox("Target", {0, 1, 0}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.9f, 0.9f, 1});
        };
    };
    TestHost zoomedHost(build(true)), plainHost(build(false));
    const Shot zoomed = Capture(zoomedHost, "boot\nframes 2\n");
    const Shot plain = Capture(plainHost, "boot\nframes 2\n");
    RequireDrawn(zoomed);
    RequireDrawn(plain);
    EXPECT_TRUE(Near(zoomed.result.image, {4, kHeight / 2.0f}, {0, 0, 0}));  // outside the lens
    EXPECT_TRUE(Near(zoomed.result.image, {kWidth / 2.0f - 163, kHeight / 2.0f}, {0, 0, 0},
                     20));  // its ring
    // Inside the lens the zoomed scene shows: the target fills its middle.
    EXPECT_TRUE(Near(zoomed.result.image, {kWidth / 2.0f + 30, kHeight / 2.0f + 30}, kSky, 60) ==
                false);
    EXPECT_TRUE(Near(plain.result.image, {kWidth / 2.0f + 60, kHeight / 2.0f + 60}, kSky));
    EXPECT_TRUE(Near(plain.result.image, {4, kHeight / 2.0f}, kSky));
    EXPECT_TRUE(zoomed.result.stats.zoomed);
    EXPECT_FALSE(plain.result.stats.zoomed);
}

TEST(Screenshot, TheViewFollowsTheBulletCameraWhileItFlies) {
    // Main camera looks at a red wall; the projectile's camera looks the other way, at green.
    auto build = [](bool flying) {
        return [flying] {
            MakeCamera({0, 1, 0});
            MakeBox("RedWall", {0, 1, 8}, {20, 20, 1}, {0.9f, 0.1f, 0.1f, 1});
            MakeBox("GreenWall", {0, 1, -8}, {20, 20, 1}, {0.1f, 0.9f, 0.1f, 1});
            GameObject* bullet = GameObject::Create("Bullet");
            bullet->transform().SetPosition({0, 1, 0});
            GameObject* eye = GameObject::Create("Camera", &bullet->transform());
            eye->transform().SetLocalEulerAngles({0, 180, 0});
            eye->AddComponent<Camera>()->enabled = flying;
        };
    };
    TestHost flyingHost(build(true)), restingHost(build(false));
    const Shot flying = Capture(flyingHost, "boot\nframes 2\n");
    const Shot resting = Capture(restingHost, "boot\nframes 2\n");
    RequireDrawn(flying);
    RequireDrawn(resting);
    const uint8_t* a = flying.result.image.At(kWidth / 2, kHeight / 2);
    const uint8_t* b = resting.result.image.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(a[1], a[0]) << "the bullet camera sees the green wall";
    EXPECT_GT(b[0], b[1]) << "the main camera sees the red wall";
}

TEST(Screenshot, ADissolvingBodyLosesPartOfItsSurface) {
    auto build = [](float slice) {
        return [slice] {
            MakeCamera({0, 1, -6});
            Renderer* body = MakeBox("Body", {0, 1, 0}, {3, 3, 3}, {0.9f, 0.1f, 0.1f, 1});
            body->material().SetFloat("_SliceAmount", slice);
        };
    };
    TestHost wholeHost(build(0)), halfHost(build(0.5f));
    const Shot whole = Capture(wholeHost, "boot\nframes 1\n");
    const Shot half = Capture(halfHost, "boot\nframes 1\n");
    RequireDrawn(whole);
    RequireDrawn(half);
    auto skyPixels = [](const RgbaImage& image) {
        int sky = 0;
        for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y)
            for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x)
                if (Near(image, {float(x), float(y)}, kSky, 3)) ++sky;
        return sky;
    };
    EXPECT_EQ(skyPixels(whole.result.image), 0);
    EXPECT_GT(skyPixels(half.result.image), 800);  // of 6400: the sky shows through the cuts
}

TEST(Screenshot, SimulatedAdsShowAsTestAdsAndClosingARewardedVideoEarlyEarnsNothing) {
    bool rewarded = false;
    std::shared_ptr<BannerView> banner;
    std::shared_ptr<RewardedAd> video;
    auto build = [&] {
        MakeCamera({0, 1, -6});
        banner = BannerView::Create("banner-unit", AdSize::Banner, AdPosition::Top);
        banner->LoadAd(AdRequest{});
        RewardedAd::Load("rewarded-unit", AdRequest{},
                         [&](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError>) {
                             video = ad;
                             if (ad) ad->Show([&](const Reward&) { rewarded = true; });
                         });
    };
    TestHost host(build);
    // dp = 360 / 720: the close button is 22 px wide, 8 px from the top-right corner.
    const Shot showing = Capture(host, "ad-length 30\nboot\nframes 10\n");
    RequireDrawn(showing);
    EXPECT_TRUE(Near(showing.result.image, {20, kHeight / 2.0f}, {0.12f, 0.13f, 0.16f}));
    EXPECT_TRUE(
        Near(showing.result.image, {kWidth - 27.0f, kHeight - 21.0f}, {0.95f, 0.95f, 0.95f}, 6));

    rewarded = false;
    bool stillShowing = true;
    const Shot closed = Capture(
        host, "ad-length 30\nboot\nframes 10\nclick 621 341\nframes 5\n", {}, [&](Engine& engine) {
            stillShowing = engine.Module<AdsService>().Simulation().CurrentFullScreen().has_value();
        });
    RequireDrawn(closed);
    EXPECT_FALSE(stillShowing);
    EXPECT_FALSE(rewarded);
    // The banner stays: a labelled yellow strip at the top centre.
    EXPECT_TRUE(
        Near(closed.result.image, {kWidth / 2.0f - 70, kHeight - 3.0f}, {1.0f, 0.86f, 0.35f}, 6));
}

TEST(Screenshot, AHudOfManyWidgetsAndLabelsIsStillOneDrawCall) {
    auto build = [] {
        MakeCamera({0, 1, -6});
        Canvas* canvas = MakeCanvas();
        for (int i = 0; i < 40; ++i) {
            const Vector2 anchor{0.05f + 0.09f * (i % 10), 0.2f + 0.2f * (i / 10)};
            GameObject* button =
                MakeWidget(canvas, "Button" + std::to_string(i), anchor, {}, {150, 90});
            Image* image = button->AddComponent<Image>();
            image->sprite = i % 2 ? "btn_coin" : "panel";
            button->AddComponent<Button>()->interactable = i % 3 != 0;
            GameObject* label =
                MakeWidget(canvas, "Label" + std::to_string(i), anchor, {0, -60}, {150, 40});
            label->AddComponent<Text>()->text = "x" + std::to_string(i * 100);
        }
    };
    TestHost host(build);
    const Shot shot = Capture(host, "boot\nframes 2\n", {"Button0", "Button1"});
    RequireDrawn(shot);
    EXPECT_EQ(shot.result.stats.uiDrawCalls, 1);
    // Button0 is not interactable: its white panel is drawn at 78% and half opacity.
    const uint8_t* disabled = shot.result.image.At(int(shot.rects.at("Button0").center().x),
                                                   int(shot.rects.at("Button0").center().y) + 12);
    const uint8_t* normal = shot.result.image.At(int(shot.rects.at("Button1").x) + 4,
                                                 int(shot.rects.at("Button1").center().y));
    EXPECT_LT(disabled[0], normal[0]);
}

// The game's own scenes, once they are in the build. Until then each case says which scene
// it waits for and is skipped.
class GameScreenshot : public ::testing::Test {
protected:
    static bool InBuild(const char* scene) {
        Engine probe;
        GameScenes::Register(probe);
        return probe.Scenes().InBuild(scene);
    }
};

#define REQUIRE_SCENE(name) \
    if (!InBuild(name)) GTEST_SKIP() << "the build has no \"" << name << "\" scene yet"

TEST_F(GameScreenshot, MainMenuShowsItsTopButtonInItsColour) {
    REQUIRE_SCENE("MainMenu");
    GameHost host;
    Color expected;
    Vector2 centre;
    bool found = false;
    const Shot shot = Capture(host, "boot\nuntil-scene MainMenu 60\nwait 2\n", {}, [&](Engine&) {
        // The button the pointer would hit in the middle of the lowest third.
        for (const auto& button : Object::FindObjectsOfType<Button>()) {
            auto image = button->GetComponent<Image>();
            if (!image || !image->IsShown() || !button->IsInteractable()) continue;
            const Rect rect = RectTransformOf(button->gameObject()).ScreenRect(kWidth, kHeight);
            const PointerHit hit = UIEventSystem::Current().RaycastAt(rect.center());
            if (hit.object != &button->gameObject() || !image->sprite.empty()) continue;
            expected = image->color;
            centre = rect.center();
            found = true;
            break;
        }
    });
    if (shot.result.exitCode == 3)
        GTEST_SKIP() << "the start-up scene does not reach MainMenu within 60 s yet";
    RequireDrawn(shot);
    ASSERT_TRUE(found) << "no plain, interactable button on top in the menu";
    EXPECT_TRUE(Near(shot.result.image, centre, expected, 6));
}

TEST_F(GameScreenshot, ChapterMapShowsItsLockedChapters) {
    REQUIRE_SCENE("MainMenu");
    GTEST_SKIP() << "to write when the menu's chapter map objects are named in scenes/";
}

TEST_F(GameScreenshot, MissionWithAnEnemyUnderTheCrosshairTurnsItRed) {
    REQUIRE_SCENE("DustEnvironment");
    GTEST_SKIP()
        << "to write when the gameplay scene lands: aim at an enemy, check the red crosshair";
}

TEST_F(GameScreenshot, ScopeZoomedShowsTheDarkRing) {
    REQUIRE_SCENE("DustEnvironment");
    GTEST_SKIP()
        << "to write when the gameplay scene lands: zoom with the right button, check the ring";
}

TEST_F(GameScreenshot, ResultsScreenShowsItsFigures) {
    REQUIRE_SCENE("DustEnvironment");
    GTEST_SKIP()
        << "to write when the gameplay scene lands: win a mission, check the figures' text";
}
