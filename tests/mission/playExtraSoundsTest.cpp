/*
 * Checks that the playExtraSounds trigger zone schedules two rocket sounds each time a body tagged
 * Player enters. SetUp builds the AudioManager with its clip and a zone around the origin,
 * WalkThrough moves a tagged body in and out, and RocketSounds counts the plays in the audio log.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "audio/AudioManager.h"
#include "mission/playExtraSounds.h"
#include "platform/media/AudioLog.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

class playExtraSoundsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        Prefs::SetInt("soundPref", 1);
        GameObject* audio = Make("Audio");
        audio->AddComponent<AudioSource>()->playOnAwake = false;
        auto* manager = audio->AddComponent<AudioManager>();
        manager->playRocketFireSoun = AudioClip::Create("rocketFire", 0.5f);
        GameObject* zone = Make("Zone");
        auto* box = zone->AddComponent<BoxCollider>();
        // Reaches 2 units from the zone's centre, so the walker's z of 20 is well outside.
        box->SetSize({4, 4, 4});
        box->isTrigger = true;
        zone->AddComponent<playExtraSounds>();
    }
    // A body with the tag walking into the zone and out again.
    void WalkThrough(const std::string& tag) {
        GameObject* walker = Make("Walker");
        walker->SetTag(tag);
        walker->transform().SetPosition({0, 0, 20});
        walker->AddComponent<BoxCollider>();
        auto* body = walker->AddComponent<Rigidbody>();
        body->isKinematic = true;
        StepFrames(2);
        walker->transform().SetPosition({0, 0, 0});
        StepFrames(3);
        walker->transform().SetPosition({0, 0, 20});
        StepFrames(3);
    }
    int RocketSounds() { return engine().Module<AudioLog>().CountPlays("rocketFire"); }
};

TEST_F(playExtraSoundsTest, EachEntryOfThePlayerCuesTwoRocketSoundsThreeAndFiveSecondsLater) {
    WalkThrough("Player");
    StepSeconds(0.5f);
    WalkThrough("Player");
    WalkThrough("Untagged");
    EXPECT_EQ(RocketSounds(), 0);
    // The second entry is a little over 0.5 s behind the first, so the cues fall at roughly 3,
    // 3.5, 5 and 5.5 s: one has played now, and all four after the next step. More than four would
    // mean that the untagged walker counted too.
    StepSeconds(2.5f);  // past 3 s after the first entry
    EXPECT_EQ(RocketSounds(), 1);
    StepSeconds(3);  // past 5 s after the second entry
    EXPECT_EQ(RocketSounds(), 4);
    StepSeconds(5);
    EXPECT_EQ(RocketSounds(), 4);
}
