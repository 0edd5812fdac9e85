/*
 * Runs an enemycontroller drone beside a player at several distances and tilts and checks its shot
 * and its path. Inside the radius of 10 a shot leaves about one second after waking, at speed 20
 * along the drone's down axis; outside it none appears. The NavAgent heads for the player in each
 * case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"
#include "mission/enemycontroller.h"
#include "platform/physics/Rigidbody.h"

class enemycontrollerTest : public EngineFixture {};

TEST_F(enemycontrollerTest, TheDroneFiresAlongItsDownAxisOnlyWithinItsRadiusAndAlwaysFollows) {
    struct Case {
        // At least 10, the drone's height, or the square root below gets a negative argument; 30
        // gives sqrt(800), about 28.28, along x.
        float distance;
        float tilt;  // degrees about the drone's z axis
        bool fires;
        Vector3 velocity;
    };
    // The radius includes its edge: 10 fires, 10.05 does not. A turn of 90 degrees about z takes
    // down, (0, -1, 0), to (1, 0, 0), hence the velocity (20, 0, 0).
    const Case cases[] = {
        {10, 0, true, {0, -20, 0}},
        {10, 90, true, {20, 0, 0}},  // its down axis now points along +x
        {10.05f, 0, false, {}},
        {30, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << " away, tilted " << c.tilt);
        GameObject* drone = Make("Drone");
        drone->SetActive(false);  // wakes once its scene fields are set, as in a scene
        drone->transform().SetPosition({0, 10, 0});
        drone->transform().SetEulerAngles({0, 0, c.tilt});
        drone->AddComponent<NavAgent>();
        GameObject* muzzle = Make("Muzzle", &drone->transform());
        GameObject* player = Make("Player");
        // On the ground beside the drone, exactly c.distance from it.
        player->transform().SetPosition({std::sqrt(c.distance * c.distance - 100), 0, 0});
        GameObject* shot = nullptr;
        auto* controller = drone->AddComponent<enemycontroller>();
        controller->player = player;
        controller->points = &muzzle->transform();
        controller->bullts = Prefab{"Shot", [&shot](GameObject& made) {
                                        shot = &made;
                                        // Without gravity the velocity read later is still the
                                        // launch velocity.
                                        made.AddComponent<Rigidbody>()->useGravity = false;
                                    }};
        drone->SetActive(true);
        StepSeconds(0.9f);
        EXPECT_EQ(shot, nullptr) << "nothing in the first second";
        StepSeconds(0.2f);
        ASSERT_EQ(shot != nullptr, c.fires);
        if (shot) {
            const Vector3 v = shot->GetComponent<Rigidbody>()->velocity;
            EXPECT_NEAR(Vector3::Distance(v, c.velocity), 0, 1e-3f);
        }
        EXPECT_TRUE(controller->agent->hasPath());
        EXPECT_EQ(controller->agent->destination(), player->transform().position());
        for (GameObject* made : {drone, player, shot})
            if (made) Object::DestroyImmediate(made);
    }
}
