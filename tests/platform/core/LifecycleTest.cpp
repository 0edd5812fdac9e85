/*
 * Pins down when the engine calls a behaviour's hooks and how it treats objects that are hidden,
 * destroyed, cloned or built late. Each test creates objects carrying a Probe, steps frames, and
 * compares the journal with the expected order of hooks. The journal grows until a test clears it,
 * so tests clear it between phases to look at one step alone. The later tests cover errors thrown
 * inside hooks and children whose building is put off until something looks at them.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/Prefab.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using ::testing::ElementsAre;

// Owns the journal and points the probes' shared sink at it for the length of one test.
class LifecycleTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Probe::sink = &journal;
    }
    void TearDown() override {
        // The sink is static and outlives this fixture, so it must not keep pointing at the
        // journal. Clearing it first also keeps hooks that run during the base teardown from
        // writing.
        Probe::sink = nullptr;
        EngineFixture::TearDown();
    }
    // Loads a scene built by `build` and runs the frame that applies the load.
    void LoadBuilt(const std::function<void(Scene&)>& build) {
        // When this returns, the load frame has run to its end, so the journal already holds that
        // frame's Start, Update and LateUpdate as well as Awake and OnEnable.
        engine().Scenes().AddToBuild("Test", build);
        SceneManager::LoadScene("Test");
        StepFrames(1);
    }
    Journal journal;
};

TEST_F(LifecycleTest, SceneLoadWakesActiveObjectsThenStartsBeforeFirstUpdate) {
    LoadBuilt([](Scene&) {
        MakeProbe("a");
        GameObject* hidden = GameObject::Create("hidden");
        hidden->AddComponent<Probe>();
        // Hiding comes after the component is added and still no hook is heard: objects made by a
        // scene's build function wake only after it has returned.
        hidden->SetActive(false);
        MakeProbe("b");
    });
    // Awake and OnEnable come as a pair per object, while each later phase finishes for both
    // probes before the next one begins.
    EXPECT_THAT(journal,
                ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                            "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(LifecycleTest, ObjectShownLaterAwakesAtOnceAndStartsNextFrame) {
    GameObject* later = nullptr;
    LoadBuilt([&](Scene&) {
        later = GameObject::Create("later");
        later->AddComponent<Probe>();
        later->SetActive(false);
    });
    EXPECT_TRUE(journal.empty());
    later->SetActive(true);
    // No frame has been stepped since SetActive, so both hooks must have run inside that call.
    EXPECT_THAT(journal, ElementsAre("later.Awake", "later.OnEnable"));
    journal.clear();
    StepFrames(1);
    EXPECT_THAT(Only(journal, {"Start", "Update"}), ElementsAre("later.Start", "later.Update"));
}

TEST_F(LifecycleTest, ChildrenOfAnInactiveParentStayAsleepUntilTheParentShows) {
    GameObject* parent = nullptr;
    LoadBuilt([&](Scene&) {
        parent = GameObject::Create("parent");
        parent->SetActive(false);
        GameObject::Create("child", &parent->transform())->AddComponent<Probe>();
    });
    GameObject& child = parent->transform().GetChild(0).gameObject();
    // The child's own flag stays on; it is the parent that keeps it inactive in the hierarchy and
    // out of reach of Find.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_FALSE(GameObject::Find("child"));
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("child.Awake", "child.OnEnable"));
    journal.clear();

    parent->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("child.OnDisable"));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameWithDisableThenDestroy) {
    Probe* doomed = nullptr;
    LoadBuilt([&](Scene&) { doomed = MakeProbe("doomed"); });
    // The raw pointer can't tell that its object is gone, so the test asks the Ref, which turns
    // false once the probe is destroyed.
    Ref<Probe> ref(doomed);
    journal.clear();

    Object::Destroy(&doomed->gameObject());
    EXPECT_TRUE(ref);  // still there until the frame ends
    StepFrames(1);
    EXPECT_FALSE(ref);
    // The object lives through one more complete frame after Destroy, and OnDisable comes before
    // OnDestroy.
    EXPECT_THAT(journal, ElementsAre("doomed.FixedUpdate", "doomed.Update", "doomed.LateUpdate",
                                     "doomed.OnDisable", "doomed.OnDestroy"));
    journal.clear();
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, DelayedDestroyWaitsInGameTime) {
    Probe* probe = MakeProbe("p");
    Ref<Probe> ref(probe);
    Object::Destroy(probe, 0.5f);
    // 0.45 s falls short of the 0.5 s delay, and the further 0.1 s makes 0.55 s and passes it; the
    // margins allow for time moving in whole frames.
    StepSeconds(0.45f);
    EXPECT_TRUE(ref);
    StepSeconds(0.1f);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(GameObject::Find("p"));  // only the component went
}

TEST_F(LifecycleTest, DisablingABehaviourStopsItsUpdatesButNotItsObject) {
    Probe* probe = MakeProbe("p");
    // Gets Start out of the way, so the check at the end can show that enabling again doesn't
    // repeat it.
    StepFrames(1);
    journal.clear();
    probe->enabled = false;
    StepFrames(2);
    EXPECT_THAT(journal, ElementsAre("p.OnDisable"));
    journal.clear();
    probe->enabled = true;
    StepFrames(1);
    EXPECT_THAT(Only(journal, {"OnEnable", "Start", "Update"}),
                ElementsAre("p.OnEnable", "p.Update"));
}

// A Probe with an execution order of -100, below that of a plain Probe, which sets none.
class Early : public Probe {
    COMPONENT(Early)
public:
    static void Describe(TypeBuilder<Early>& t) { t.Order(-100); }
};

TEST_F(LifecycleTest, ExecutionOrderRunsLowerFirstInEveryPhase) {
    LoadBuilt([](Scene&) {
        // Created first on purpose: in creation order "plain" would lead, so only the execution
        // order can put "early" in front.
        MakeProbe("plain");
        GameObject::Create("early")->AddComponent<Early>();
    });
    EXPECT_THAT(Only(journal, {"Awake", "Start", "Update"}),
                ElementsAre("early.Awake", "plain.Awake", "early.Start", "plain.Start",
                            "early.Update", "plain.Update"));
}

TEST_F(LifecycleTest, InstantiateWakesAtOnceAndPlacesTheObject) {
    Prefab prefab{"Crate", [](GameObject& o) {
                      o.AddComponent<Probe>();
                      GameObject::Create("Lid", &o.transform());
                  }};
    GameObject* made = Object::Instantiate(prefab, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Crate(Clone)");
    EXPECT_EQ(made->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(made->transform().GetChild(0).gameObject().name(), "Lid");
    // Both hooks ran before Instantiate returned and already saw the clone's name. There is no
    // Start, as no frame has been stepped.
    EXPECT_THAT(journal, ElementsAre("Crate(Clone).Awake", "Crate(Clone).OnEnable"));
}

// Throws in each Update, because the reference is never set. The counter goes up before the throw
// and so still counts the failed calls.
class Faulty : public Behaviour {
    COMPONENT(Faulty)
public:
    Ref<GameObject> missing;
    int updates = 0;
    void Update() override {
        ++updates;
        missing->SetActive(false);
    }
};

TEST_F(LifecycleTest, AMissingReferenceIsLoggedNamingTheObjectAndTheFrameGoesOn) {
    ExpectError("MissingReferenceException");
    Faulty* faulty = Make("broken")->AddComponent<Faulty>();
    Probe* after = MakeProbe("after");
    StepFrames(2);
    // Two updates in two frames show that a throwing behaviour isn't switched off, and the probe's
    // two updates show that the rest of the frame still runs.
    EXPECT_EQ(faulty->updates, 2);
    EXPECT_EQ(CountLog("(in Update of Faulty on 'broken')"), 2);
    EXPECT_EQ(Only(journal, {"Update"}).size(), 2u);
    (void)after;
}

TEST_F(LifecycleTest, AChildIndexOutsideTheListIsAClearError) {
    GameObject* parent = Make("holder");
    Make("only", &parent->transform());
    try {
        parent->transform().GetChild(3);
        // FAIL returns from the test and throws nothing, so the handler below can't swallow it.
        FAIL() << "expected an index error";
    } catch (const IndexError& error) {
        EXPECT_NE(std::string(error.what()).find("index 3 of 1 children of GameObject 'holder'"),
                  std::string::npos)
            << error.what();
    }
}

// A hidden "part" whose two probes ("a", and "b" under it) are left to be built when needed.
class PartBuiltLater : public LifecycleTest {
protected:
    void LoadPart(bool shown = false) {
        LoadBuilt([this, shown](Scene&) {
            part = GameObject::Create("part");
            // Set before the builder is handed over, since whether the object is shown decides if
            // the build runs at once or waits.
            part->SetActive(shown);
            // The lambda reads the fixture's `part` when it runs, which may be long after this
            // load.
            part->BuildChildrenWhenNeeded([this] {
                ++builds;
                Probe* a = MakeProbe("a", &part->transform());
                MakeProbe("b", &a->transform());
            });
        });
    }
    size_t SceneObjects() { return engine().ActiveScene().Objects().size(); }

    GameObject* part = nullptr;
    int builds = 0;
};

TEST_F(PartBuiltLater, TheFirstLookAtTheChildrenBuildsThemOnceAndHidden) {
    const std::vector<std::pair<const char*, std::function<void(GameObject&)>>> looks = {
        {"Children", [](GameObject& p) { EXPECT_EQ(p.transform().Children().size(), 1u); }},
        {"childCount", [](GameObject& p) { EXPECT_EQ(p.transform().childCount(), 1); }},
        {"GetChild", [](GameObject& p) { EXPECT_EQ(p.transform().GetChild(0).name(), "a"); }},
        {"Find", [](GameObject& p) { EXPECT_TRUE(p.transform().Find("a/b")); }},
        {"GetComponentsInChildren",
         [](GameObject& p) { EXPECT_EQ(p.GetComponentsInChildren<Probe>(true).size(), 2u); }},
    };
    for (const auto& [label, look] : looks) {
        SCOPED_TRACE(label);
        // One fixture serves all five looks, so the count starts again for each.
        builds = 0;
        LoadPart();
        StepFrames(1);
        const size_t before = SceneObjects();
        // A whole frame has passed without a build, so stepping frames is not a look.
        EXPECT_EQ(builds, 0);
        look(*part);
        look(*part);
        EXPECT_EQ(builds, 1);
        // The second look adds nothing: the one build brought exactly two objects, "a" and "b".
        EXPECT_EQ(SceneObjects(), before + 2);
        EXPECT_FALSE(part->transform().GetChild(0).gameObject().activeInHierarchy());
        EXPECT_TRUE(journal.empty());
    }
}

TEST_F(PartBuiltLater, ShowingThePartBuildsItAndWakesItAsABuiltOne) {
    LoadPart();
    part->SetActive(true);
    EXPECT_EQ(builds, 1);
    EXPECT_THAT(journal, ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    EXPECT_TRUE(GameObject::Find("part/a/b"));
}

TEST_F(PartBuiltLater, OnAShownObjectTheBuildRunsAtOnce) {
    LoadPart(true);
    EXPECT_EQ(builds, 1);
    EXPECT_THAT(Only(journal, {"Awake"}), ElementsAre("a.Awake", "b.Awake"));
}

// Covers both ways to go, destroyed with its frame and replaced with its scene. The count isn't
// reset between them, so zero at the end speaks for both.
TEST_F(PartBuiltLater, APartTornDownUnbuiltIsNeverBuilt) {
    LoadPart();
    Object::Destroy(part);
    StepFrames(1);
    LoadPart();
    LoadBuilt([](Scene&) {});  // the next scene replaces the part's
    EXPECT_EQ(builds, 0);
}

TEST_F(PartBuiltLater, AFailingBuildIsLoggedNamingTheObjectAndTheLookGoesOn) {
    ExpectError("Building the children of GameObject 'broken' failed: no level data");
    GameObject* broken = Make("broken");
    // Without this the build would run at once, as on a shown object, and the failure would not
    // come from the look below.
    broken->SetActive(false);
    broken->BuildChildrenWhenNeeded([] { throw std::runtime_error("no level data"); });
    EXPECT_EQ(broken->transform().childCount(), 0);
}
