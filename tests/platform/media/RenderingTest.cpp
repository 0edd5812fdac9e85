// Renderer materials, the main camera, camera projection and the per-scene sky.
#include "EngineFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneError.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Camera.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Renderer.h"

namespace {

// Adds nothing to the engine fixture; each test builds its own objects and materials.
class RenderingTest : public EngineFixture {};

TEST_F(RenderingTest, ColouringARenderersMaterialLeavesTheSharedAssetAlone) {
    MaterialRef body = Material::Create("Body", Color::white());
    Renderer* first = Make("Drone1")->AddComponent<MeshRenderer>();
    Renderer* second = Make("Drone2")->AddComponent<MeshRenderer>();
    first->materials = {body};
    second->materials = {body};

    // Calling material() gives this renderer a private copy of the shared asset, and later calls
    // return that same copy. Writes therefore stay with this renderer, while body and the second
    // renderer keep the original colour.
    first->material().color = Color::black();
    first->material().SetFloat("_SliceAmount", 0.25f);
    EXPECT_EQ(first->material().color, Color::black()) << "the same copy on every call";
    EXPECT_FLOAT_EQ(first->material().GetFloat("_SliceAmount"), 0.25f);
    EXPECT_EQ(first->material().name, "Body (Instance)");
    EXPECT_EQ(body->color, Color::white());
    EXPECT_EQ(second->sharedMaterial(), body);
    // The property was set on the copy only, so the asset must not even know its name.
    EXPECT_FALSE(body->HasFloat("_SliceAmount"));

    // Switching materials (the see-through view) and back copies afresh.
    MaterialRef outline = Material::Create("Outline", Color::green());
    // Assigning a material drops the earlier private copy, so sharedMaterial is outline itself
    // until material() is called again and copies it.
    first->SetMaterial(outline);
    EXPECT_EQ(first->sharedMaterial(), outline);
    first->material().color = Color::red();
    EXPECT_EQ(outline->color, Color::green());
}

TEST_F(RenderingTest, MaterialIndexOutsideTheListIsASceneError) {
    Renderer* reaper = Make("REAPER Dead")->AddComponent<SkinnedMeshRenderer>();
    reaper->materials = {Material::Create("Skin")};
    EXPECT_NO_THROW(reaper->MaterialAt(0));
    try {
        // With one material in the list, 0 is the only valid index. The error must name the index,
        // the count and the object, so that a scene mistake can be traced.
        reaper->MaterialAt(1);
        FAIL() << "expected an IndexError";
    } catch (const IndexError& error) {
        EXPECT_STREQ(error.what(),
                     "Material index 1 is outside the 1 materials of SkinnedMeshRenderer on "
                     "'REAPER Dead'");
    }
    Renderer* bare = Make("Bare")->AddComponent<Renderer>();
    // A renderer with an empty list still hands out a usable material: a private copy of a default
    // one.
    EXPECT_EQ(bare->material().name, "Default-Material (Instance)");
}

TEST_F(RenderingTest, TextureOffsetsByPropertyName) {
    Material water("Water");
    water.SetTextureOffset("_MainTex", {-0.5f, -0.25f});
    water.SetTextureOffset("_BumpMap", {0.1f, 0});
    // "_MainTex" is another way to reach the mainTextureOffset field, so the two must stay in
    // step.
    EXPECT_EQ(water.mainTextureOffset, Vector2(-0.5f, -0.25f));
    EXPECT_EQ(water.GetTextureOffset("_BumpMap"), Vector2(0.1f, 0));
    // A name that was not set reads as zero and is no error.
    EXPECT_EQ(water.GetTextureOffset("_Other"), Vector2(0, 0));
}

TEST_F(RenderingTest, MainCameraIsTheFirstEnabledCameraOnAnActiveMainCameraObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = Make("Minimap")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a camera needs the MainCamera tag";
    (void)untagged;

    GameObject* firstObject = Make("PlayerCamera");
    firstObject->SetTag("MainCamera");
    Camera* first = firstObject->AddComponent<Camera>();
    GameObject* secondObject = Make("VictoryCamera");
    secondObject->SetTag("MainCamera");
    Camera* second = secondObject->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), first);

    first->enabled = false;
    EXPECT_EQ(Camera::main(), second);
    first->enabled = true;
    // The lookup has to check the current state each time: a camera that was remembered when
    // second took over would be wrong here.
    EXPECT_EQ(Camera::main(), first) << "creation order, not enable order";
    firstObject->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // The immediate form is needed because the next line expects the camera to be gone already.
    // First is still inactive, so no candidate remains.
    Object::DestroyImmediate(secondObject);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderingTest, WorldToScreenAndScreenRaysAgree) {
    GameObject* object = Make("Camera");
    object->transform().SetPosition({0, 1, -10});
    // Moving and turning the camera makes the test fail if world and camera axes are mixed up.
    object->transform().SetEulerAngles({0, 30, 0});
    Camera* camera = object->AddComponent<Camera>();

    const Vector3 ahead = object->transform().position() + object->transform().forward() * 25;
    // A point straight ahead lands in the middle, 1920 / 2 and 1080 / 2, and z carries its
    // distance in front of the camera, 25.
    const Vector3 centre = camera->WorldToScreenPoint(ahead, 1920, 1080);
    EXPECT_NEAR(centre.x, 960, 1e-2f);
    EXPECT_NEAR(centre.y, 540, 1e-2f);
    EXPECT_NEAR(centre.z, 25, 1e-3f);

    // A point at the top edge of the view: half the vertical field of view up.
    const Vector3 up =
        object->transform().TransformPoint({0, 10 * std::tan(30 * Mathf::Deg2Rad), 10});
    // The point is 10 ahead and 10 * tan(30), about 5.77, up. It meets the top edge when the
    // vertical field of view is 60 degrees, and y = 1080 there shows that screen y grows upwards.
    EXPECT_NEAR(camera->WorldToScreenPoint(up, 1920, 1080).y, 1080, 1e-1f);

    const Vector3 target{3, 2, 5};
    const Vector3 screen = camera->WorldToScreenPoint(target, 1280, 720);
    // The ray must be asked for with the same width and height as the projection, or the pixel
    // would mean another direction.
    const Ray ray = camera->ScreenPointToRay(screen, 1280, 720);
    // The distance along the ray to the point nearest the target, which holds for a direction of
    // unit length. If the ray passes through the target, GetPoint lands on it.
    const float along = Vector3::Dot(target - ray.origin, ray.direction);
    EXPECT_LT(Vector3::Distance(ray.GetPoint(along), target), 1e-3f);
    // Measured in camera space, where z is depth, so the turned camera does not affect the
    // comparison.
    EXPECT_NEAR(object->transform().InverseTransformPoint(ray.origin).z, camera->nearClipPlane,
                1e-4f)
        << "rays start on the near plane";
}

TEST_F(RenderingTest, TheSkyBelongsToTheSceneThatSetIt) {
    // The sky is set while the scene is being built, so it has to attach to the new scene and not
    // to the one being left.
    engine().Scenes().AddToBuild(
        "Dust", [](Scene&) { RenderSettings::SetSkybox(Material::Create("DesertSky")); });
    // Sets no sky of its own, so one left over from Dust would show up in the checks below.
    engine().Scenes().AddToBuild("Menu", [](Scene&) {});
    SceneManager::LoadScene("Dust");
    StepFrames(1);
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->name, "DesertSky");
    // Changed after loading, to show that later edits also stay with the current scene.
    RenderSettings::SetAmbientLight(Color::red());

    SceneManager::LoadScene("Menu");
    StepFrames(1);
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
    EXPECT_NE(RenderSettings::ambientLight(), Color::red());
}

}  // namespace
