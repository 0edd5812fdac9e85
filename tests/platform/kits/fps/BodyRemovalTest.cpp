/*
 * Spawns dead bodies and checks when they dissolve, when they go, and what they leave behind.
 * Settings and hooks are applied while the prefab is being built, because the loot is asked for as
 * the body is created and a hook set afterwards would miss it. From then on time drives
 * everything: the dissolve waits one second and then grows with each physics step, and at the end
 * of the stay time the body goes after letting go of its loot and arrows.
 */
#include "FpsKitTest.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/BodyRemoval.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Rigidbody.h"

class BodyRemovalTest : public FpsKitTest {
protected:
    // A dead body with a two-material skinned mesh on its "Body" child and a removal
    // component set up by `setUp` before it wakes.
    GameObject* SpawnBody(std::function<void(BodyRemoval&)> setUp, std::string name = "Dead") {
        Prefab body{name, [setUp](GameObject& root) {
                        GameObject* mesh = GameObject::Create("Body", &root.transform());
                        auto* skin = mesh->AddComponent<SkinnedMeshRenderer>();
                        skin->materials = {Material::Create("skin"), Material::Create("cloth")};
                        auto* removal = root.AddComponent<BodyRemoval>();
                        // Calling an empty std::function throws, so a body without a set-up skips
                        // this.
                        if (setUp) setUp(*removal);
                    }};
        return Object::Instantiate(body, {3, 0, 4}, Quaternion::identity());
    }
    // Reads the amount back from the material itself, so a test can tell which slots the dissolve
    // reached. It relies on the child being named "Body", as SpawnBody does.
    float Slice(GameObject& body, int material) {
        auto skin = body.transform().Find("Body")->GetComponent<Renderer>();
        return skin->MaterialAt(material).GetFloat("_SliceAmount");
    }
};

TEST_F(BodyRemovalTest, TheBodyDissolvesThenGoesAfterItsStayTimeLeavingItsLoot) {
    Prefab coin{"Coin", [](GameObject&) {}};
    int lootAsked = 0;
    GameObject* body = SpawnBody([&](BodyRemoval& r) {
        r.bodyStayTime = 3;
        r.onLootTemplate = [&](BodyRemoval&) {
            ++lootAsked;
            return coin;
        };
    });
    Ref<GameObject> alive = body;
    BodyRemoval& removal = *body->GetComponent<BodyRemoval>();
    EXPECT_EQ(lootAsked, 1);
    ASSERT_TRUE(removal.loot);
    Ref<GameObject> loot = removal.loot;
    // The loot appears 2 above the body, which stands at {3, 0, 4}.
    EXPECT_NEAR(Vector3::Distance(loot->transform().position(), {3, 2, 4}), 0, 1e-5f);
    loot->transform().SetParent(&body->transform());  // carried by the body until it goes

    GameObject* arrowObject = Make("Arrow", &body->transform());
    // Kinematic, so the arrow stays on the body until the removal releases it.
    arrowObject->AddComponent<Rigidbody>()->isKinematic = true;
    auto* arrow = arrowObject->AddComponent<ArrowProjectile>();

    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(removal.dissolve, 0) << "nothing dissolves in the first second";
    // Two seconds in all, one of them dissolving: 50 steps of 0.001 make 0.05, and the tolerance
    // allows four steps either way.
    StepSeconds(1.1f);
    // One step of 0.001 per 0.02 s physics step since the first second.
    EXPECT_NEAR(removal.dissolve, 0.05f, 0.004f);
    EXPECT_FLOAT_EQ(Slice(*body, 0), removal.dissolve);
    // Only the first slot dissolves by default, so the second material never gets the property.
    EXPECT_FALSE(body->transform().Find("Body")->GetComponent<Renderer>()->MaterialAt(1).HasFloat(
        "_SliceAmount"));
    EXPECT_TRUE(alive);

    // 3.1 s in all, just past the stay time of 3.
    StepSeconds(1.1f);
    EXPECT_FALSE(alive);
    ASSERT_TRUE(loot) << "the loot stays behind";
    // Destroying an object takes its children along, so loot and arrow survive only if they are
    // detached first.
    EXPECT_EQ(loot->transform().parent(), nullptr);
    EXPECT_TRUE(arrow->falling);
    EXPECT_EQ(arrowObject->transform().parent(), nullptr);
}

TEST_F(BodyRemovalTest, TheDissolveReachesEveryMaterialItIsToldToAndStopsPastOne) {
    GameObject* body = SpawnBody([](BodyRemoval& r) {
        r.dissolveMaterials = 2;
        r.dissolveStep = 0.25f;
        // Far longer than the test, so the body is still there to be read.
        r.bodyStayTime = 100;
    });
    StepSeconds(2);
    // The steps give 0.25, 0.5, 0.75, 1 and 1.25. At exactly 1 one more step is taken, and past 1
    // it stops although time goes on.
    EXPECT_FLOAT_EQ(Slice(*body, 0), 1.25f);
    EXPECT_FLOAT_EQ(Slice(*body, 1), Slice(*body, 0));
    EXPECT_FALSE(LogContains("IndexError"));
}

TEST_F(BodyRemovalTest, ItsSoundPlaysUnderTheSwitch) {
    for (int setting : {1, 0}) {
        SCOPED_TRACE(setting);
        Hooks().soundSwitch = [setting] { return setting; };
        const int before = Plays("thud");
        Prefab body{"Dead", [](GameObject& root) {
                        auto* source = root.AddComponent<AudioSource>();
                        // With this off, the one play that is counted can only come from the
                        // removal.
                        source->playOnAwake = false;
                        source->clip = AudioClip::Create("thud", 1);
                        root.AddComponent<BodyRemoval>();
                    }};
        Object::Instantiate(body, {}, Quaternion::identity());
        // The setting doubles as the expected count: one play at 1, none at 0.
        EXPECT_EQ(Plays("thud") - before, setting);
    }
}

TEST_F(BodyRemovalTest, ACreationHookGivesTheBodyOfAnNpcsDeathItsLootRule) {
    Prefab coin{"Coin", [](GameObject&) {}};
    // Installed before the NPC dies, as the hook acts on components created after it.
    Hooks().OnCreated<BodyRemoval>([&](BodyRemoval& removal) {
        removal.onLootTemplate = [&](BodyRemoval&) { return coin; };
        if (removal.name() == "REAPER Dead") removal.dissolveMaterials = 2;
    });
    NpcDamage* npc = MakeNpc({5, 0, 5});
    npc->deadReplacement = Prefab{"REAPER Dead", [](GameObject& root) {
                                      // The name is set before the component is added, because the
                                      // creation hook compares it.
                                      root.SetName("REAPER Dead");
                                      root.AddComponent<BodyRemoval>();
                                  }};
    npc->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
    ASSERT_TRUE(npc->deadBody);
    auto removal = npc->deadBody->GetComponent<BodyRemoval>();
    ASSERT_TRUE(removal->loot);
    EXPECT_NEAR(Vector3::Distance(removal->loot->transform().position(), {5, 2, 5}), 0, 1e-5f);
    EXPECT_EQ(removal->dissolveMaterials, 2);
}
