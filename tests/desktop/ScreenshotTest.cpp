// Pictures from the screenshot mode, checked by their pixels. The Screenshot cases build the
// smallest scene that shows their point; the GameScreenshot cases play the game's own
// scenes. Each plays a script through ScreenshotRun, as
// `sniper play --script FILE --screenshot OUT.png` does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "desktop/GlWindow.h"
#include "desktop/ScreenshotRun.h"
#include "mission/BulletCam.h"
#include "mission/BulletMover.h"
#include "mission/EnemyAi.h"
#include "mission/SceneUIManager.h"
#include "mission/TargetDirectionIndicator.h"
#include "platform/core/ContentDirectory.h"
#include "platform/core/ContentFaults.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/image/PngWriter.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/media/Camera.h"
#include "platform/media/Light.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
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
#include "render/FrameRenderer.h"
#include "render/GlFunctions.h"
#include "render/OffscreenTarget.h"
#include "render/SpriteStyle.h"
#include "render/ViewCamera.h"
#include "scenes/ui/SceneKit.h"
#include "state/Constants.h"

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

// The drawn sky: a gradient from the scene's sky colour down to its haze, with clouds. Its
// pixels are bluish or cloud-white, never warm like sand or a lit red surface.
::testing::AssertionResult SkyAt(const RgbaImage& image, Vector2 at) {
    const uint8_t* p = image.At(static_cast<int>(at.x), static_cast<int>(at.y));
    const bool bluish = p[2] > p[0] + 20;
    const bool cloud = p[0] > 185 && p[1] > 185 && p[2] > 185 && std::abs(p[0] - p[2]) < 30;
    if (bluish || cloud) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << at.x << ", " << at.y << ") is " << int(p[0]) << " " << int(p[1]) << " "
           << int(p[2]) << ", not sky";
}

// How many pixels inside a rectangle differ clearly from a colour.
int Differing(const RgbaImage& image, const Rect& r, Color from) {
    const int want[3] = {static_cast<int>(std::lround(from.r * 255)),
                         static_cast<int>(std::lround(from.g * 255)),
                         static_cast<int>(std::lround(from.b * 255))};
    int count = 0;
    for (int y = std::max(0, static_cast<int>(r.y));
         y < std::min(kHeight, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x));
             x < std::min(kWidth, static_cast<int>(r.xMax())); ++x) {
            const uint8_t* p = image.At(x, y);
            if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) + std::abs(p[2] - want[2]) > 30)
                ++count;
        }
    return count;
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
    EXPECT_TRUE(SkyAt(image, {5, kHeight - 5}));
    // The whole 2D layer is one draw call.
    EXPECT_EQ(shot.result.stats.uiDrawCalls, 1);
}

// Panels are nine-sliced: a corner keeps its pixel radius on a small and a big panel alike,
// and a screen's background fills to the screen's very corners.
TEST(Screenshot, PanelCornersKeepTheirSizeAndScreensFillToTheirCorners) {
    TestHost host([] {
        MakeCamera({0, 1, -6});
        Canvas* canvas = SceneKit::AddCanvas("UI", RenderMode::ScreenSpaceOverlay);
        GameObject* screen = SceneKit::AddPanel("Screen", canvas->gameObject(), Place::Fill(), true,
                                                "menu_background");
        SceneKit::AddPanel("Small", *screen, Place::Center(-400, 0, 100, 60));
        SceneKit::AddPanel("Big", *screen, Place::Center(200, 0, 600, 300));
    });
    const Shot shot = Capture(host, "boot\nframes 2\n", {"Small", "Big"});
    RequireDrawn(shot);
    const RgbaImage& image = shot.result.image;
    const Color backdrop = SpriteStyle::For("menu_background", false).tint;
    const Color panel = SpriteStyle::For("panel", false).tint;
    EXPECT_TRUE(Near(image, {0, 0}, backdrop));
    EXPECT_TRUE(Near(image, {kWidth - 1.0f, kHeight - 1.0f}, backdrop));
    // At this size a corner's radius is 6 pixels (12 canvas units at half scale).
    for (const char* name : {"Small", "Big"}) {
        SCOPED_TRACE(name);
        const Rect r = shot.rects.at(name);
        EXPECT_TRUE(Near(image, {r.x + 1, r.y + 1}, backdrop, 12));
        EXPECT_TRUE(Near(image, {r.x + 5, r.y + 5}, panel));
        EXPECT_TRUE(Near(image, {r.x + 1, r.center().y}, panel));
    }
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
    EXPECT_TRUE(SkyAt(plain.result.image, {kWidth / 2.0f + 60, kHeight / 2.0f + 60}));
    EXPECT_TRUE(SkyAt(plain.result.image, {4, kHeight / 2.0f}));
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
                if (SkyAt(image, {float(x), float(y)})) ++sky;
        return sky;
    };
    EXPECT_EQ(skyPixels(whole.result.image), 0);
    EXPECT_GT(skyPixels(half.result.image), 800);  // of 6400: the sky shows through the cuts
}

TEST(Screenshot, AGlowingBoxKeepsItsOwnColourOnEveryFace) {
    // A glow takes no light: a tilted box shows its colour (times its faint surface grain)
    // on every face, with none of them shaded by the sun.
    const Color green{0.1f, 0.9f, 0.2f, 1};
    TestHost host([&] {
        MakeCamera({0, 1, -2.5f});
        MakeSun();
        Renderer* box = MakeBox("BoxGlow", {0, 1, 0}, {1.2f, 1.2f, 1.2f}, green);
        box->transform().SetEulerAngles({35, 40, 0});
    });
    const Shot shot = Capture(host, "boot\nframes 1\n");
    RequireDrawn(shot);
    int shaded = 0;
    for (int y = kHeight / 2 - 40; y < kHeight / 2 + 40; ++y)
        for (int x = kWidth / 2 - 40; x < kWidth / 2 + 40; ++x)
            if (shot.result.image.At(x, y)[1] < 0.8f * green.g * 255) ++shaded;
    EXPECT_EQ(shaded, 0);  // of 6400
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

// The target and hit-direction arrows turned the way their components turn them: each
// points where the target lies (or the shot came from) on the screen. The way an arrow
// points is where the bulk of its drawn pixels lies: its head.
TEST(Screenshot, TheDirectionArrowsPointTheWayTheGameTurnsThem) {
    struct Case {
        const char* name;
        const char* sprite;
        float rot;  // what the component measured (ScreenAngle)
        Vector2 way;
    };
    const Case cases[] = {
        {"target ahead", "target_arrow", 180, {0, 1}},
        {"target to the right", "target_arrow", 90, {1, 0}},
        {"target to the left", "target_arrow", -90, {-1, 0}},
        {"target behind", "target_arrow", 0, {0, -1}},
        {"shot from ahead", "hit_arrow", 180, {0, 1}},
        {"shot from the right", "hit_arrow", 90, {1, 0}},
    };
    std::vector<std::string> names;
    TestHost host([&] {
        MakeCamera({0, 1, -6});
        Canvas* canvas = SceneKit::AddCanvas("UI", RenderMode::ScreenSpaceOverlay);
        GameObject* screen = SceneKit::AddPanel("Screen", canvas->gameObject(), Place::Fill(), true,
                                                "menu_background");
        for (size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            Image* arrow = SceneKit::AddImage(
                c.name, *screen, Place::Center(-500 + 200.0f * i, 0, 120, 120), c.sprite);
            // As TargetDirectionIndicator and hitDirection turn their arrows.
            const float z = std::string_view(c.sprite) == "target_arrow"
                                ? c.rot - TargetDirectionIndicator::kArrowOffset
                                : -c.rot;
            arrow->transform().SetLocalRotation(Quaternion::Euler(0, 0, z));
        }
    });
    for (const Case& c : cases) names.push_back(c.name);
    const Shot shot = Capture(host, "boot\nframes 2\n", names);
    RequireDrawn(shot);
    const Color backdrop = SpriteStyle::For("menu_background", false).tint;
    const int want[3] = {static_cast<int>(std::lround(backdrop.r * 255)),
                         static_cast<int>(std::lround(backdrop.g * 255)),
                         static_cast<int>(std::lround(backdrop.b * 255))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect r = shot.rects.at(c.name);
        Vector2 sum{};
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const uint8_t* p = shot.result.image.At(x, y);
                if (std::abs(p[0] - want[0]) + std::abs(p[1] - want[1]) +
                        std::abs(p[2] - want[2]) <=
                    60)
                    continue;
                sum = sum + Vector2{x - r.center().x, y - r.center().y};
                ++count;
            }
        ASSERT_GT(count, 50);
        const Vector2 bulk = sum * (1.0f / count);
        const float along = bulk.x * c.way.x + bulk.y * c.way.y;
        const float across = bulk.x * c.way.y - bulk.y * c.way.x;
        EXPECT_GT(along, 2.0f) << bulk.x << ", " << bulk.y;
        EXPECT_LT(std::fabs(across), along / 2) << bulk.x << ", " << bulk.y;
    }
}

// The game's own scenes, played from a first launch as a player would: the consent popup
// of a new player stands between the start-up and the menu, so the scripts confirm it.
class GameScreenshot : public ::testing::Test {
protected:
    // After the winning kill: the victory banner, the fake-loading panel and its close
    // button, then the results counting up.
    static constexpr const char* kCollectVictory =
        "until-active SceneUIManager.YouWonDialogue 5\n"
        "until-inactive SceneUIManager.YouWonDialogue 8\n"
        "until-active FakeLoadingAdHandler.cross_Btn_GB 8\n"
        "tap FakeLoadingAdHandler.cross_Btn_GB\n"
        "until-active ResultsPanel 2\nwait 10\n";
    static std::string ToMenu() {
        return "boot\ntap IAcceptButton\ntap AfterOkButton\nuntil-scene MainMenu 10\nwait 1\n";
    }
    // Chapter 1 level 1 from the chapter map, past the fake loading, the cover groups up.
    static std::string ToMission() {
        return ToMenu() +
               "tap ChaptersButton\nframes 1\ntap Map1_Level1\n"
               "until-active FakeLoadingAdHandler.cross_Btn_GB 6\n"
               "tap FakeLoadingAdHandler.cross_Btn_GB\nuntil-scene DustEnvironment 10\nwait 2\n";
    }
    static Shot Play(const std::string& script, std::vector<std::string> named = {},
                     const std::function<void(Engine&)>& inspect = {}) {
        GameScriptHost host;
        return Capture(host, script, std::move(named), inspect);
    }
    // The colour the desktop gives an image of the scene, as drawn on a selectable or not.
    static Color Drawn(const Image& image, bool onSelectable) {
        const Color art = SpriteStyle::For(image.activeSprite(), onSelectable).tint;
        const Color own = image.color;
        return {own.r * art.r, own.g * art.g, own.b * art.b, own.a * art.a};
    }
};

TEST_F(GameScreenshot, MainMenuShowsItsTopButtonInItsColour) {
    Color body;
    bool onTop = false;
    const Shot shot = Play(ToMenu(), {"PlayButton", "PlayButtonLabel"}, [&](Engine&) {
        Ref<GameObject> play = GameObject::Find("PlayButton");
        if (!play) return;
        body = Drawn(*play->GetComponent<Image>(), true);
        const Rect rect = RectTransformOf(*play).ScreenRect(kWidth, kHeight);
        onTop = UIEventSystem::Current().RaycastAt(rect.center()).object == play.Get();
    });
    RequireDrawn(shot);
    ASSERT_TRUE(onTop) << "the play button is not what the pointer hits in its middle";
    const RgbaImage& image = shot.result.image;
    const Rect button = shot.rects.at("PlayButton");
    // The body, left of the label, in its colour; the menu's background just outside it.
    EXPECT_TRUE(Near(image, {button.x + button.width * 0.1f, button.center().y}, body, 6));
    EXPECT_TRUE(Near(image, {button.xMax() - button.width * 0.1f, button.yMax() - 6}, body, 6));
    EXPECT_FALSE(Near(image, {button.x - 6, button.center().y}, body, 40));
    // The label's glyphs stand out of the body.
    EXPECT_GT(Differing(image, shot.rects.at("PlayButtonLabel"), body), 40);
    EXPECT_EQ(shot.result.stats.uiDrawCalls, 1) << "the menu's 2D layer is batched";
}

// An empty level file: its mission opens blank, and the window says so over it, naming
// the file and what was wrong, until the player presses OK.
TEST_F(GameScreenshot, AnEmptyLevelFileIsToldInTheNotice) {
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("broken-content-" + std::to_string(getpid()));
    std::filesystem::remove_all(content);
    std::filesystem::copy(ContentDirectory(), content, std::filesystem::copy_options::recursive);
    const std::filesystem::path level = content / "levels" / "DustEnvironment.json";
    std::ofstream(level, std::ios::trunc).close();
    const std::string previous = ContentDirectory().string();
    setenv("SNIPER_CONTENT_DIR", content.c_str(), 1);
    std::vector<ContentFault> faults;
    const Shot shot = Play(ToMission(), {},
                           [&](Engine& engine) { faults = engine.Module<ContentFaults>().All(); });
    setenv("SNIPER_CONTENT_DIR", previous.c_str(), 1);
    std::filesystem::remove_all(content);
    RequireDrawn(shot);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].file, level);
    EXPECT_EQ(faults[0].Line(), "Game data: " + level.string() +
                                    ":1:1: empty file, expected a value; the mission "
                                    "\"DustEnvironment\" has no levels");
    // The notice's cream panel spans most of the picture's width.
    const Color panel{0.99f, 0.95f, 0.85f, 1};
    int panelPixels = 0;
    for (int y = 0; y < kHeight; y += 2)
        for (int x = 0; x < kWidth; x += 2)
            panelPixels +=
                static_cast<bool>(Near(shot.result.image, {float(x), float(y)}, panel, 6));
    EXPECT_GT(panelPixels * 4, kWidth * kHeight / 10) << "no notice drawn";
}

TEST_F(GameScreenshot, ChapterMapShowsItsLockedChapters) {
    const char* const locked[] = {"Chapter2Card", "Chapter3Card", "Chapter4Card",
                                  "Chapter5Card", "Chapter6Card", "EndlessCard"};
    std::vector<std::string> named(std::begin(locked), std::end(locked));
    named.push_back("Chapter1Card");
    const Shot shot = Play(ToMenu() + "tap ChaptersButton\nwait 1\n", named);
    RequireDrawn(shot);
    const RgbaImage& image = shot.result.image;
    const Rect open = shot.rects.at("Chapter1Card");
    const Color padlock = SpriteStyle::For("lock_overlay", false).markTint;
    // A spot of the card's own body, below its level panel and above its unlock button.
    auto body = [&](const Rect& card) {
        const uint8_t* p = image.At(static_cast<int>(card.center().x),
                                    static_cast<int>(card.y + card.height * 0.25f));
        return p[0] + p[1] + p[2];
    };
    EXPECT_FALSE(Near(image, open.center(), padlock, 40)) << "chapter 1 is open";
    for (const char* name : locked) {
        const Rect card = shot.rects.at(name);
        EXPECT_TRUE(Near(image, card.center(), padlock, 10)) << name << " shows no padlock";
        EXPECT_LT(body(card) * 10, body(open) * 6) << name << " is not dimmed";
    }
}

TEST_F(GameScreenshot, MissionWithAnEnemyUnderTheCrosshairTurnsItRed) {
    auto red = [](const Shot& shot) {
        const Rect r = shot.rects.at("CrosshairImage");
        int count = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.yMax()); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.xMax()); ++x) {
                const uint8_t* p = shot.result.image.At(x, y);
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) ++count;
            }
        return count;
    };
    const Shot before = Play(ToMission(), {"CrosshairImage"});
    const Shot aimed = Play(ToMission() + "aim nearest head\nframes 2\n", {"CrosshairImage"});
    RequireDrawn(before);
    RequireDrawn(aimed);
    EXPECT_EQ(red(before), 0) << "nothing under the crosshair yet";
    // The view from the player's eyes, not from inside its body: sky above, sand below.
    EXPECT_TRUE(SkyAt(before.result.image, {kWidth * 0.3f, kHeight * 0.75f}));
    const uint8_t* sand = before.result.image.At(static_cast<int>(kWidth * 0.3f), kHeight / 5);
    EXPECT_GT(sand[0], sand[2] + 40);
    EXPECT_GT(red(aimed), 60);
    EXPECT_EQ(aimed.result.stats.uiDrawCalls, 1) << "the HUD is batched";
    EXPECT_GT(aimed.result.stats.sceneDrawCalls, 10) << "the scene behind the HUD";
}

TEST_F(GameScreenshot, ScopeZoomedShowsTheDarkRing) {
    const Shot shot = Play(ToMission() + "aim nearest head\nzoom 20\nframes 2\n");
    RequireDrawn(shot);
    ASSERT_TRUE(shot.result.stats.zoomed);
    const RgbaImage& image = shot.result.image;
    const Vector2 c{kWidth / 2.0f, kHeight / 2.0f};
    const float ring = std::min(kWidth, kHeight) * 0.92f / 2 * 0.93f;  // the lens's edge
    for (Vector2 at :
         {Vector2{c.x - ring, c.y}, Vector2{c.x + ring, c.y}, Vector2{c.x, c.y - ring}})
        EXPECT_TRUE(Near(image, at, {0, 0, 0}, 20));
    EXPECT_TRUE(Near(image, {4, c.y}, {0, 0, 0}));  // outside the lens
    // Inside, the zoomed scene: bright sky and ground, away from the cross lines.
    int bright = 0;
    for (int dy = -60; dy <= 60; dy += 20)
        for (int dx = -60; dx <= 60; dx += 20) {
            if (dx == 0 || dy == 0) continue;
            const uint8_t* p = image.At(static_cast<int>(c.x) + dx, static_cast<int>(c.y) + dy);
            if (p[0] + p[1] + p[2] > 150) ++bright;
        }
    EXPECT_GT(bright, 24);  // of 36
}

TEST_F(GameScreenshot, ResultsScreenShowsItsFigures) {
    const char* const figures[] = {"KillsCount", "KillsCoins", "HeadShotsCount", "HeadShotsCoins",
                                   "TotalCoins"};
    std::vector<std::string> named(std::begin(figures), std::end(figures));
    named.push_back("ResultsPanelBox");
    std::string total;
    const Shot shot = Play(ToMission() + "bot win 180\n" + kCollectVictory, named, [&](Engine&) {
        if (Ref<GameObject> label = GameObject::Find("TotalCoins"))
            total = label->GetComponent<Text>()->text;
    });
    RequireDrawn(shot);
    EXPECT_NE(total, std::string(SceneUIManager::kCoinsPrefix) + "0") << "a win earns coins";
    const RgbaImage& image = shot.result.image;
    // The panel's background: a patch of the box left of the double-coins offer, blank.
    const Rect box = shot.rects.at("ResultsPanelBox");
    const Rect blank{box.x + box.width * 0.05f, box.y + box.height * 0.25f, box.width * 0.04f,
                     box.height * 0.07f};
    const uint8_t* p =
        image.At(static_cast<int>(blank.center().x), static_cast<int>(blank.center().y));
    const Color background{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    EXPECT_EQ(Differing(image, blank, background), 0);
    for (const char* name : figures)
        EXPECT_GT(Differing(image, shot.rects.at(name), background), 20) << name << " is empty";
}

TEST_F(GameScreenshot, TheSameSeedGivesTheSameMissionImage) {
    const std::string script = ToMission() + "aim nearest head\nframes 2\n";
    const Shot a = Play(script);
    const Shot b = Play(script);
    RequireDrawn(a);
    RequireDrawn(b);
    EXPECT_TRUE(a.result.image.pixels == b.result.image.pixels);
}

// Where a world point lands on the 640x360 picture, as drawn by the view camera (the main
// camera in these shots).
Vector2 OnScreen(Vector3 world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world, kWidth, kHeight);
    return {p.x, p.y};
}

int CountIn(const RgbaImage& image, Vector2 centre, int half,
            const std::function<bool(const uint8_t*)>& test) {
    int count = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.At(x, y)))
                ++count;
    return count;
}

TEST_F(GameScreenshot, TheRifleIsInViewUntilTheScopeIsUp) {
    const Shot held = Play(ToMission());
    const Shot zoomed = Play(ToMission() + "zoom 20\nframes 2\n");
    RequireDrawn(held);
    RequireDrawn(zoomed);
    EXPECT_TRUE(held.result.stats.rifle);
    EXPECT_FALSE(zoomed.result.stats.rifle);
    // The blued steel of the barrel and scope, right of the middle and below it: never the
    // colour of sand, sky or walls, and inside the lens once zoomed.
    auto steel = [](const uint8_t* p) { return p[0] < 70 && p[1] < 70 && p[2] < 75; };
    const Vector2 barrel{kWidth * 0.58f, kHeight * 0.4f};
    EXPECT_GT(CountIn(held.result.image, barrel, 25, steel), 150);
    EXPECT_LT(CountIn(zoomed.result.image, barrel, 25, steel), 60);
}

TEST_F(GameScreenshot, AHeadShotBleedsInTheFramesAfterIt) {
    // Blood over the scene reads red, unlike the sand, walls and sky in the lens.
    auto blood = [](const uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; };
    const Vector2 lens{kWidth / 2.0f, kHeight / 2.0f};
    const Shot before = Play(ToMission() + "aim nearest head\nzoom 10\nframes 18\n");
    const Shot after = Play(ToMission() + "aim nearest head\nfire 1\nzoom 10\nframes 18\n");
    RequireDrawn(before);
    RequireDrawn(after);
    EXPECT_EQ(CountIn(before.result.image, lens, 120, blood), 0);
    EXPECT_GT(CountIn(after.result.image, lens, 120, blood), 20);
}

TEST_F(GameScreenshot, AnEnemyHealthBarIsDrawnAboveItsSoldier) {
    std::vector<std::pair<Vector2, Vector2>> bars;  // the bar and its soldier's head, on screen
    const Shot shot = Play(ToMission() + "aim nearest body\nzoom 10\nframes 2\n", {}, [&](Engine&) {
        for (const auto& canvas : Object::FindObjectsOfType<Canvas>()) {
            if (canvas->renderMode != RenderMode::WorldSpace || !canvas->isActiveAndEnabled())
                continue;
            Transform* holder = canvas->transform().parent();
            Transform* soldier = holder ? holder->parent() : nullptr;
            if (!soldier) continue;
            const Vector2 bar = OnScreen(canvas->transform().position());
            if (bar.x < kWidth * 0.35f || bar.x > kWidth * 0.65f) continue;  // in the lens
            bars.push_back({bar, OnScreen(soldier->position() + Vector3(0, 1.6f, 0))});
        }
    });
    RequireDrawn(shot);
    ASSERT_FALSE(bars.empty()) << "no soldier with a bar in the lens";
    auto green = [](const uint8_t* p) { return p[1] > p[0] + 50 && p[1] > p[2] + 50; };
    for (const auto& [bar, head] : bars) {
        EXPECT_GT(CountIn(shot.result.image, bar, 3, green), 10) << "at " << bar.x << ", " << bar.y;
        EXPECT_GT(bar.y, head.y) << "the bar is above the head";
    }
}

TEST_F(GameScreenshot, FarGroundFadesIntoTheHaze) {
    // Straight ahead over open ground: the ground 8 m away, the ground 300 m away, and the
    // haze at the horizon just over it.
    Vector2 nearGround, farGround, horizon;
    const Shot shot = Play(ToMission(), {}, [&](Engine&) {
        const Transform& eye = Camera::main()->transform();
        Vector3 ahead = eye.forward();
        ahead.y = 0;
        ahead = ahead.normalized();
        const Vector3 feet{eye.position().x, 0, eye.position().z};
        nearGround = OnScreen(feet + ahead * 8.0f);
        farGround = OnScreen(feet + ahead * 300.0f);
        horizon = OnScreen(eye.position() + ahead * 5000.0f) + Vector2(0, 6);
    });
    RequireDrawn(shot);
    auto distance = [&](Vector2 a, Vector2 b) {
        const uint8_t* p = shot.result.image.At(static_cast<int>(a.x), static_cast<int>(a.y));
        const uint8_t* q = shot.result.image.At(static_cast<int>(b.x), static_cast<int>(b.y));
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
    };
    // Left of the crosshair, so the HUD's marks are not what is read.
    const Vector2 aside{-kWidth * 0.12f, 0};
    EXPECT_LT(distance(farGround + aside, horizon + aside),
              distance(nearGround + aside, horizon + aside));
}

namespace {

// Chapters 2 to 6 opened by the save and the consent given: straight to the chapter map.
constexpr const char* kUnlockedChapters =
    "set-pref GDRPEnable int 1\nset-pref Unlocked_Desert_Levels1 int 20\n"
    "set-pref Unlocked_Desert_Levels2 int 4\nset-pref Unlocked_Desert_Levels3 int 4\n"
    "set-pref Unlocked_Desert_Levels4 int 4\nset-pref Unlocked_Desert_Levels5 int 4\n";

// A block standing on open ground, the sun on one side: the ground halfway along its
// shadow, and the ground a little beyond the shadow's end.
struct ShadeAndSun {
    Vector3 shaded, lit;
};

// Both points on the ground, both seen from the eye; the shaded one has `block` between it
// and the sun, the lit one nothing.
bool CastsShadowPair(const Collider& block, Vector3 toSun, Vector3 eye, ShadeAndSun& pair) {
    const Bounds box = block.bounds();
    if (box.min().y > 0.2f || box.size().y < 0.5f || toSun.y < 0.1f) return false;
    Vector3 away{-toSun.x, 0, -toSun.z};
    const float length = box.size().y * away.magnitude() / toSun.y;  // of the shadow
    away = away.normalized();
    // Where a line from the block's middle along the shadow leaves its foot print.
    const float reach = std::min(box.extents.x / std::max(std::fabs(away.x), 1e-3f),
                                 box.extents.z / std::max(std::fabs(away.z), 1e-3f));
    const Vector3 edge = Vector3{box.center.x, 0, box.center.z} + away * reach;
    pair = {edge + away * (length * 0.5f), edge + away * (length + 3)};
    auto seen = [&](Vector3 p) {
        const Vector3 to = p - eye;
        return !Physics::Raycast(eye, to.normalized(), to.magnitude() - 0.1f);
    };
    RaycastHit hit;
    const Vector3 lift{0, 0.02f, 0};
    const bool shaded =
        Physics::Raycast(pair.shaded + lift, toSun, hit, 100) && hit.collider.Get() == &block;
    const bool lit = !Physics::Raycast(pair.lit + lift, toSun, 300);
    return shaded && lit && seen(pair.shaded) && seen(pair.lit);
}

// The mean of the three colour channels in a row of seven pixels around a point: a strip
// of distant ground is only a few pixels high.
float RowBrightness(const RgbaImage& image, Vector2 at) {
    float sum = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        const uint8_t* p = image.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y));
        sum += p[0] + p[1] + p[2];
    }
    return sum / 21;
}

// Through the scope, the script's view: every ground-standing block at least `farther`
// metres away whose shadow and the sun beside it are both in the lens shows its shadow,
// the shade at most `darkest` of the sunlit ground's brightness (far off, the haze takes
// some of the difference).
void ExpectShadowsInTheLens(const std::string& script, float farther, float darkest) {
    std::vector<std::pair<Vector2, Vector2>> pairs;  // shaded and lit ground, on screen
    GameScriptHost host;
    const Shot shot = Capture(host, script, {}, [&](Engine&) {
        const Light* sun = nullptr;
        for (const auto& light : Object::FindObjectsOfType<Light>())
            if (light->isActiveAndEnabled() && light->type == LightType::Directional)
                sun = light.Get();
        if (!sun) return;
        const Vector3 toSun = -sun->transform().forward();
        const Vector3 eye = Camera::main()->transform().position();
        // In front of the eye, inside the lens, clear of its cross lines and of the buttons
        // over its lower right.
        const Vector2 middle{kWidth / 2.0f, kHeight / 2.0f};
        auto clear = [&](Vector3 world) {
            const Vector3 p = Camera::main()->WorldToScreenPoint(world, kWidth, kHeight);
            const Vector2 d = Vector2{p.x, p.y} - middle;
            return p.z > 0 && d.magnitude() < kHeight * 0.35f && std::fabs(d.x) > 4 &&
                   std::fabs(d.y) > 4 && !(p.x > kWidth * 0.6f && p.y < kHeight * 0.42f);
        };
        for (const auto& block : Object::FindObjectsOfType<BoxCollider>()) {
            ShadeAndSun pair;
            if (block->isActiveAndEnabled() && !block->isTrigger &&
                CastsShadowPair(*block, toSun, eye, pair) && clear(pair.shaded) &&
                clear(pair.lit) && (pair.shaded - eye).magnitude() >= farther)
                pairs.push_back({OnScreen(pair.shaded), OnScreen(pair.lit)});
        }
    });
    RequireDrawn(shot);
    ASSERT_FALSE(pairs.empty()) << "no block in the lens with its shadow in view";
    for (const auto& [shaded, lit] : pairs)
        EXPECT_LT(RowBrightness(shot.result.image, shaded),
                  RowBrightness(shot.result.image, lit) * darkest)
            << "shade at " << shaded.x << ", " << shaded.y << "; sun at " << lit.x << ", " << lit.y;
}

}  // namespace

TEST_F(GameScreenshot, TheGroundInABlocksShadowIsDarkerThanTheGroundInTheSun) {
    // Turned round, through the scope, at the south gate with the sun high behind it: its
    // shadow lies on the sand in front of it.
    ExpectShadowsInTheLens(ToMission() + "look 182 -1\nzoom 10\nframes 20\n", 0, 0.7f);
}

// From the east crane's deck over the container yard, through the scope, the lens on the
// stacks and the gate booth 130 to 220 m away.
std::string OverTheContainerYard() {
    return std::string(kUnlockedChapters) +
           "boot\nuntil-scene MainMenu 6\ntap ChaptersButton\nframes 1\n"
           "tap Map2_Level15\nuntil-active FakeLoadingAdHandler.cross_Btn_GB 6\n"
           "tap FakeLoadingAdHandler.cross_Btn_GB\nuntil-scene DockYard 10\n"
           "until-active ClaimCancel 5\ntap ClaimCancel\nwait 1\n"
           "look -20 -7\nzoom 10\nframes 20\n";
}

TEST_F(GameScreenshot, FarBlocksSeenThroughTheScopeCastTheirShadows) {
    // The shadow map follows the scope's line of sight.
    ExpectShadowsInTheLens(OverTheContainerYard(), 130, 0.9f);
}

TEST_F(GameScreenshot, AShadowGoesWithItsCasterWhileTheViewStaysStill) {
    // The shadow map is kept from frame to frame while nothing in it moves: a stack of
    // containers taken away must take its shadow with it, the view unchanged.
    GlWindow window;
    WindowOptions windowOptions;
    windowOptions.width = kWidth;
    windowOptions.height = kHeight;
    windowOptions.hidden = true;
    FrameRenderer renderer;
    OffscreenTarget target;
    std::string error;
    ASSERT_TRUE(window.Open(windowOptions, error) && renderer.Create(error) &&
                target.Create(kWidth, kHeight, error))
        << error;
    GameScriptHost host;
    std::ostringstream transcript;
    ScriptRunner runner(ScriptOptions{{}, 7, 60}, host, transcript);
    runner.engine().Module<UIEventSystem>().SetScreenSize(kWidth, kHeight);
    ASSERT_EQ(runner.Run(OverTheContainerYard()), 0) << transcript.str();
    const auto draw = [&] {
        target.Bind();
        renderer.Render(kWidth, kHeight);
        gl::Finish();
        return OffscreenTarget::ReadPixels(kWidth, kHeight);
    };
    auto stack = GameObject::Find("StackA1");
    ASSERT_TRUE(stack);
    const auto block = stack->GetComponent<BoxCollider>();
    const Light* sun = nullptr;
    for (const auto& light : Object::FindObjectsOfType<Light>())
        if (light->isActiveAndEnabled() && light->type == LightType::Directional) sun = light.Get();
    ASSERT_TRUE(block && sun);
    ShadeAndSun pair;
    ASSERT_TRUE(CastsShadowPair(*block, -sun->transform().forward(),
                                Camera::main()->transform().position(), pair));
    const Vector2 shaded = OnScreen(pair.shaded), lit = OnScreen(pair.lit);
    const RgbaImage before = draw();
    ASSERT_LT(RowBrightness(before, shaded), RowBrightness(before, lit) * 0.9f);
    stack->SetActive(false);
    ASSERT_EQ(runner.Run("frames 1\n"), 0) << transcript.str();
    const RgbaImage after = draw();
    EXPECT_GT(RowBrightness(after, shaded), RowBrightness(after, lit) * 0.95f)
        << "the shade at " << shaded.x << ", " << shaded.y << " stayed where the stack was";
}

TEST_F(GameScreenshot, AHeadShotKillLeavesNoBlankShapeWhereTheCoinsWereEarned) {
    // The kill's coin effect is placed at the soldier; nothing plain white is drawn there.
    std::optional<Vector2> earned;
    const Shot shot =
        Play(ToMission() + "aim nearest head\nfire 1\nframes 20\nzoom 10\nframes 10\n", {},
             [&](Engine&) {
                 if (Ref<GameObject> effect = GameObject::Find("CoinParticle(Clone)"))
                     earned = OnScreen(effect->transform().position());
             });
    RequireDrawn(shot);
    ASSERT_TRUE(earned) << "the shot killed no one";
    auto white = [](const uint8_t* p) {
        return std::min({p[0], p[1], p[2]}) > 215 &&
               std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 20;
    };
    EXPECT_EQ(CountIn(shot.result.image, *earned, 15, white), 0);
}

namespace {

// The village's mission down to its last walker, then the final shot launched from the
// rifle's muzzle at that walker's chest, as the weapon's hit step launches it.
class FinalShotHost : public GameScriptHost {
public:
    std::map<std::string, Command> Commands() override {
        auto commands = GameScriptHost::Commands();
        commands["final-shot"] = [](const ScriptCommand&, ScriptRunner& runner) {
            while (Constants::killCounter < Constants::totalEnemies - 1) {
                auto walkers = Object::FindObjectsOfType<EnemyAi>();
                if (walkers.empty()) return CommandOutcome::Bad("final-shot: no walker left");
                walkers.front()->Die();
                runner.StepFrame();
                runner.StepFrame();
            }
            auto walkers = Object::FindObjectsOfType<EnemyAi>();
            auto projectile = Object::FindObjectOfType<BulletMover>();
            auto weapon = Object::FindObjectOfType<FpsWeapon>();
            if (walkers.empty() || !projectile || !weapon)
                return CommandOutcome::Bad("final-shot: no walker, projectile or weapon");
            const Vector3 chest = walkers.front()->transform().position() + Vector3(0, 1.2f, 0);
            walkers.front()->enabled = false;  // it stands still for the shot
            BulletCam::Launch(*projectile, weapon->transform().position(), chest);
            return CommandOutcome::Ok();
        };
        return commands;
    }
};

struct FlightFrame {
    Shot shot;
    Vector2 round;       // where the projectile is on the bullet camera's picture
    float toTarget = 0;  // metres left to fly
    float timeScale = 0;
};

FlightFrame FlyFinalShot(int frames) {
    FinalShotHost host;
    FlightFrame frame;
    const std::string script = std::string(kUnlockedChapters) +
                               "boot\nuntil-scene MainMenu 6\ntap ChaptersButton\nframes 1\n"
                               "tap Map6_Level1\nuntil-active FakeLoadingAdHandler.cross_Btn_GB 6\n"
                               "tap FakeLoadingAdHandler.cross_Btn_GB\nuntil-scene GamePlay 10\n"
                               "wait 1\nfinal-shot\nframes " +
                               std::to_string(frames) + "\n";
    frame.shot = Capture(host, script, {}, [&](Engine&) {
        auto projectile = Object::FindObjectOfType<BulletMover>();
        Camera* view = ViewCamera::Choose();
        if (!projectile || !view) return;
        const Vector3 p =
            view->WorldToScreenPoint(projectile->transform().position(), kWidth, kHeight);
        frame.round = {p.x, p.y};
        frame.toTarget = projectile->distance;
        frame.timeScale = Time::timeScale();
    });
    return frame;
}

}  // namespace

TEST(FinalShotScreenshot, TheBulletCameraShowsTheRoundFlyingSlowlyToItsTarget) {
    const FlightFrame early = FlyFinalShot(20), late = FlyFinalShot(50);
    RequireDrawn(early.shot);
    RequireDrawn(late.shot);
    // Brass and copper: warm and bright, unlike the grass, walls, roofs and sky of the village.
    auto brass = [](const uint8_t* p) {
        return p[0] > 120 && p[0] > p[1] + 15 && p[1] > p[2] + 30;
    };
    for (const FlightFrame* frame : {&early, &late}) {
        const RgbaImage& image = frame->shot.result.image;
        EXPECT_GT(CountIn(image, frame->round, 14, brass), 40)
            << "no round at " << frame->round.x << ", " << frame->round.y;
        // A round ahead of the view, not a wall of brass over where it flies to.
        EXPECT_LT(CountIn(image, {kWidth / 2.0f, kHeight / 2.0f}, 40, brass), 20);
        EXPECT_EQ(frame->timeScale, 1) << "the game's clock keeps its pace";
    }
    // Half a second later the round is nearer, at the pace of the slowed flight, not a
    // rifle's hundreds of metres a second.
    const float speed = (early.toTarget - late.toTarget) / 0.5f;
    EXPECT_GT(speed, 1);
    EXPECT_LT(speed, 50);
}
