// The searches (Find, FindWithTag, FindObjectsOfType ...) read an index the engine keeps
// as objects change. Each case here searches once, so the index is built, then changes
// the scene, and compares every search with a walk of every object of both scenes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using ::testing::ElementsAre;

namespace {

// Marker and Tracker have no behaviour of their own. Two separate types let a type search go wrong
// by returning components of the other one.
class Marker : public Behaviour {
    COMPONENT(Marker)
};

class Tracker : public Behaviour {
    COMPONENT(Tracker)
};

// Declared ahead because Seer, defined next, compares against them.
std::vector<GameObject*> Reference();
template <class T>
std::vector<Component*> ReferenceOfType();
template <class T>
std::vector<Component*> Found();

// Searches from its hooks while objects change, and notes whether they matched the walk.
class Seer : public Behaviour {
    COMPONENT(Seer)
public:
    // Static, so the findings outlive the objects that made them, and also outlive a test; the
    // test that uses them clears them first.
    static inline std::vector<std::string> mismatches;
    void OnDisable() override { Look("OnDisable"); }
    void OnDestroy() override { Look("OnDestroy"); }

private:
    void Look(const char* hook) {
        // Runs in the middle of a change, with some objects already switched off and others not,
        // and expects the index to agree with the walk even then.
        if (ActiveObjectsForSearch() != Reference() || Found<Marker>() != ReferenceOfType<Marker>())
            mismatches.push_back(name() + "." + hook);
    }
};

// Includes names that the scene doesn't hold at first, so a search must also come back empty, and
// find them once a change brings them in.
const std::vector<std::string> kNames = {"a", "b", "c", "d", "e", "dup", "renamed", "new"};
const std::vector<std::string> kTags = {"Enemy", "Friend", "Untagged"};

// What a search must see: every live object active in the hierarchy, active scene first.
std::vector<GameObject*> Reference() {
    std::vector<GameObject*> out;
    Engine& engine = Engine::Current();
    // The order of the two scenes is part of the result. Slots can be empty and objects can be
    // dead but not yet removed, so both are skipped.
    for (Scene* scene : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& object : scene->Objects())
            if (object && object->IsAlive() && object->activeInHierarchy())
                out.push_back(object.get());
    return out;
}

// The dynamic_cast also accepts derived types, so asking for Behaviour yields markers and
// trackers. The order is by object, then by component within the object.
template <class T>
std::vector<Component*> ReferenceOfType() {
    std::vector<Component*> out;
    for (GameObject* object : Reference())
        for (const auto& component : object->Components())
            if (dynamic_cast<T*>(component.get()) && component->IsAlive())
                out.push_back(component.get());
    return out;
}

template <class T>
std::vector<Component*> Found() {
    std::vector<Component*> out;
    for (const Ref<T>& each : Object::FindObjectsOfType<T>()) out.push_back(each.Get());
    return out;
}

// Checks the list search including its order, then that the single search returns the first of
// that list, or nothing when it is empty.
template <class T>
void ExpectTypeSearch(const char* type) {
    const std::vector<Component*> expected = ReferenceOfType<T>();
    EXPECT_EQ(Found<T>(), expected) << "FindObjectsOfType<" << type << ">";
    Component* first = expected.empty() ? nullptr : expected.front();
    EXPECT_EQ(Object::FindObjectOfType<T>().Get(), first) << "FindObjectOfType<" << type << ">";
}

// Every search against the reference walk.
void ExpectSearchesExact() {
    // Taken once and used as the truth for the name and tag searches below, so nothing may change
    // the scene in between.
    const std::vector<GameObject*> all = Reference();
    EXPECT_EQ(ActiveObjectsForSearch(), all);
    for (const std::string& name : kNames) {
        GameObject* expected = nullptr;
        // Keeps the first match, since Find has to prefer the earliest active object when names
        // repeat.
        for (GameObject* object : all)
            if (!expected && object->name() == name) expected = object;
        EXPECT_EQ(GameObject::Find(name).Get(), expected) << "Find(" << name << ")";
    }
    for (const std::string& tag : kTags) {
        std::vector<GameObject*> expected;
        for (GameObject* object : all)
            if (object->CompareTag(tag)) expected.push_back(object);
        std::vector<GameObject*> found;
        for (const Ref<GameObject>& each : GameObject::FindGameObjectsWithTag(tag))
            found.push_back(each.Get());
        EXPECT_EQ(found, expected) << "FindGameObjectsWithTag(" << tag << ")";
        EXPECT_EQ(GameObject::FindWithTag(tag).Get(), expected.empty() ? nullptr : expected[0])
            << "FindWithTag(" << tag << ")";
    }
    ExpectTypeSearch<Marker>("Marker");
    ExpectTypeSearch<Tracker>("Tracker");
    // A base class, which no object here carries as such, so the search has to collect the derived
    // types.
    ExpectTypeSearch<Behaviour>("Behaviour");
    ExpectTypeSearch<Transform>("Transform");
}

// a(Enemy, Marker) > b(Enemy, Marker + Tracker); c(hidden, Marker) > d(Tracker); e(Tracker);
// dup; dup(hidden)
struct Scenery {
    // Plain pointers, not cleared when an object is destroyed, so a change must not use an entry
    // after destroying it. Lookup goes through at(), which throws on an unknown name where the
    // map's own operator would insert a null.
    std::map<std::string, GameObject*> objects;
    GameObject& operator[](const std::string& name) { return *objects.at(name); }
};

// One change to the scene, run between two full comparisons.
struct IndexCase {
    const char* label;
    std::function<void(Scenery&)> change;
};

// GoogleTest finds this through the type's namespace and prints the label on a failure; otherwise
// it would dump the raw bytes of the struct.
void PrintTo(const IndexCase& c, std::ostream* out) {
    *out << c.label;
}

// Takes the parameter interface and not TestWithParam, because the engine fixture already brings
// the test base class and a second one would clash.
class SceneIndexTest : public EngineFixture, public ::testing::WithParamInterface<IndexCase> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine().Scenes().AddToBuild("Level", [this](Scene&) { Build(); });
        // Uses the names "a" and "b" again with other tags and components, so entries left over
        // from the first scene would show up as wrong results.
        engine().Scenes().AddToBuild("Other", [](Scene&) {
            GameObject::Create("a")->AddComponent<Tracker>();
            GameObject::Create("b")->SetTag("Enemy");
        });
        // The load is applied by the frame that follows, and it is this frame that runs Build and
        // fills `scenery`.
        SceneManager::LoadScene("Level");
        StepFrames(1);
    }
    void Build() {
        auto make = [this](const std::string& name, GameObject* parent) {
            GameObject* made = GameObject::Create(name, parent ? &parent->transform() : nullptr);
            scenery.objects[name] = made;
            return made;
        };
        GameObject* a = make("a", nullptr);
        a->SetTag("Enemy");
        a->AddComponent<Marker>();
        GameObject* b = make("b", a);
        b->SetTag("Enemy");
        b->AddComponent<Marker>();
        b->AddComponent<Tracker>();
        GameObject* c = make("c", nullptr);
        c->AddComponent<Marker>();
        c->SetActive(false);
        // "d" is active itself and hidden only through "c", unlike "c", whose own flag is off.
        make("d", c)->AddComponent<Tracker>();
        make("e", nullptr)->AddComponent<Tracker>();
        make("dup", nullptr);
        // Left out of `scenery`, where it would replace the visible "dup" under the same key.
        GameObject::Create("dup")->SetActive(false);
    }
    Scenery scenery;
};

TEST_P(SceneIndexTest, SearchesStayExactAfterTheChange) {
    ExpectSearchesExact();  // builds every part of the index first
    GetParam().change(scenery);
    // Compares before any frame has passed: the index must be right at once, not just after the
    // frame's tidying.
    ExpectSearchesExact();
    StepFrames(1);  // deferred destroys and compaction
    ExpectSearchesExact();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SceneIndexTest,
    ::testing::Values(
        IndexCase{"ObjectHidden", [](Scenery& s) { s["a"].SetActive(false); }},
        IndexCase{"ParentHiddenThenShown",
                  [](Scenery& s) {
                      s["a"].SetActive(false);
                      // An extra comparison while the branch is hidden, so that the index is used
                      // in that state before it is shown again.
                      ExpectSearchesExact();
                      s["a"].SetActive(true);
                  }},
        IndexCase{"HiddenParentShown", [](Scenery& s) { s["c"].SetActive(true); }},
        IndexCase{"ChildHiddenUnderHiddenParentStaysHidden",
                  [](Scenery& s) {
                      s["d"].SetActive(false);
                      // "c" comes back, but "d" stays out because its own flag is now off as well.
                      s["c"].SetActive(true);
                  }},
        IndexCase{"DestroyedAtFrameEnd", [](Scenery& s) { Object::Destroy(&s["a"]); }},
        IndexCase{"DestroyedNow", [](Scenery& s) { Object::DestroyImmediate(&s["a"]); }},
        IndexCase{"ComponentDestroyed",
                  [](Scenery& s) {
                      // Covers a component removed on the spot; the next line covers one that goes
                      // at the end of the frame.
                      Object::DestroyImmediate(s["b"].GetComponent<Marker>().Get());
                      Object::Destroy(s["e"].GetComponent<Tracker>().Get());
                  }},
        IndexCase{"ComponentAdded",
                  [](Scenery& s) {
                      s["a"].AddComponent<Tracker>();
                      // Added to a hidden object, so the tracker must not turn up in the type
                      // search.
                      s["c"].AddComponent<Tracker>();
                  }},
        IndexCase{"Renamed",
                  [](Scenery& s) {
                      s["a"].SetName("renamed");
                      // "e" stands before the old "dup" in the scene, so Find("dup") must now
                      // return "e" although it took the name later.
                      s["e"].SetName("dup");
                  }},
        IndexCase{"RenamedWhileHiddenThenShown",
                  [](Scenery& s) {
                      // The name changes while the object is out of the searches, and it must come
                      // back under the new one.
                      s["c"].SetName("renamed");
                      s["c"].SetActive(true);
                  }},
        IndexCase{"Retagged",
                  [](Scenery& s) {
                      s["a"].SetTag("Friend");
                      // "d" is hidden, so its new tag must not show, while "e" on the next line
                      // does join the enemies.
                      s["d"].SetTag("Enemy");
                      s["e"].SetTag("Enemy");
                  }},
        IndexCase{"MovedUnderAHiddenParent",
                  [](Scenery& s) { s["b"].transform().SetParent(&s["c"].transform()); }},
        IndexCase{"MovedOutOfAHiddenParent",
                  [](Scenery& s) { s["d"].transform().SetParent(&s["e"].transform()); }},
        IndexCase{"MovedToTheRoot", [](Scenery& s) { s["b"].transform().SetParent(nullptr); }},
        IndexCase{"CreatedAndParentedUnderAnEarlierObject",
                  [](Scenery& s) {
                      GameObject* made = GameObject::Create("new");
                      made->AddComponent<Marker>();
                      made->transform().SetParent(&s["a"].transform());
                  }},
        IndexCase{"KeptAcrossLoads", [](Scenery& s) { Object::DontDestroyOnLoad(&s["e"]); }},
        IndexCase{"SceneUnloaded",
                  [](Scenery& s) {
                      // The kept "a" now shares its name with the "a" of the scene loaded next;
                      // the active scene goes first, so Find must return the new one.
                      Object::DontDestroyOnLoad(&s["a"]);
                      SceneManager::LoadScene("Other");
                      // Runs the frame that applies the load inside the change, so the comparison
                      // right after it already sees the new scene.
                      Engine::Current().Frame(1.0f / 60);
                  }},
        IndexCase{"HiddenShownAndDestroyedInARow",
                  [](Scenery& s) {
                      s["a"].SetActive(false);
                      s["a"].SetActive(true);
                      // No search comes between these three steps, so the index has to absorb them
                      // together.
                      Object::DestroyImmediate(&s["b"]);
                  }}),
    [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.label); });

// For tests that build their own objects from nothing and check order or timing.
class SceneIndexOrderTest : public EngineFixture {};

TEST_F(SceneIndexOrderTest, SearchesFromHooksSeeTheChangeSoFar) {
    Seer::mismatches.clear();
    GameObject* root = Make("root");
    root->AddComponent<Marker>();
    root->AddComponent<Seer>();
    for (const char* name : {"left", "right"}) {
        GameObject* child = Make(name, &root->transform());
        // Here Seer is added before Marker and on the root after it, so the hooks look from both
        // sides of a marker.
        child->AddComponent<Seer>();
        child->AddComponent<Marker>();
    }
    ASSERT_EQ(Found<Marker>().size(), 3u);  // the type's list exists before the changes
    root->SetActive(false);
    root->SetActive(true);
    // Sends OnDisable and OnDestroy through the three seers within this one call, while the tree
    // is being taken apart.
    Object::DestroyImmediate(root);
    Make("later")->AddComponent<Seer>();
    // The deferred way out: these hooks run during the frame stepped next.
    Object::Destroy(GameObject::Find("later").Get());
    StepFrames(1);
    EXPECT_THAT(Seer::mismatches, ::testing::IsEmpty());
    EXPECT_TRUE(Found<Marker>().empty());
}

TEST_F(SceneIndexOrderTest, ActiveSceneComesBeforePersistentObjectsAndJoinOrderHolds) {
    // Made first and still expected last, because keeping it moves it to the persistent scene,
    // which is searched second.
    GameObject* kept = Make("x");
    Object::DontDestroyOnLoad(kept);
    GameObject* first = Make("x");
    GameObject* hidden = Make("x");
    hidden->SetActive(false);
    GameObject* second = Make("x");
    hidden->SetActive(true);  // shown again: back in its place, not at the end
    std::vector<GameObject*> found;
    for (const Ref<GameObject>& each : GameObject::FindGameObjectsWithTag("Untagged"))
        found.push_back(each.Get());
    EXPECT_THAT(found, ElementsAre(first, hidden, second, kept));
    EXPECT_EQ(GameObject::Find("x").Get(), first);
}

// Removing an object shifts those behind it to lower slots. After "o4" and "o1" have gone, "o3"
// sits in slot 2 and "o5" in slot 3, so a slot number remembered from creation would take out the
// wrong object or none.
TEST_F(SceneIndexOrderTest, ObjectsLeaveTheirSlotsRightAfterEarlierCompactions) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Make("o" + std::to_string(i)));
    auto names = [](Scene& scene) {
        std::vector<std::string> out;
        for (const auto& object : scene.Objects())
            if (object) out.push_back(object->name());
        return out;
    };
    Object::Destroy(made[4]);
    StepFrames(1);
    Object::Destroy(made[1]);
    StepFrames(1);
    // Leaves the active scene by a move, not by destruction, and so needs its current slot just
    // the same.
    Object::DontDestroyOnLoad(made[5]);
    Object::Destroy(made[3]);
    StepFrames(1);
    EXPECT_THAT(names(engine().ActiveScene()), ElementsAre("o0", "o2"));
    EXPECT_THAT(names(engine().PersistentScene()), ElementsAre("o5"));
    EXPECT_EQ(ActiveObjectsForSearch(), (std::vector<GameObject*>{made[0], made[2], made[5]}));
}

TEST_F(SceneIndexOrderTest, PathFindsTheChildUnderTheFirstActiveMatch) {
    // Comes first and has an "arm" of its own, so a search that failed to skip hidden objects
    // would start down the wrong tree.
    GameObject* hiddenRoot = Make("root");
    Make("arm", &hiddenRoot->transform());
    hiddenRoot->SetActive(false);
    GameObject* root = Make("root");
    GameObject* arm = Make("arm", &root->transform());
    GameObject* hand = Make("hand", &arm->transform());
    EXPECT_EQ(GameObject::Find("root/arm/hand").Get(), hand);
    EXPECT_EQ(GameObject::Find("/root/arm").Get(), arm);
    // Hides only the last part of the path: the ancestors still match, but a hidden target counts
    // as not found.
    hand->SetActive(false);
    EXPECT_FALSE(GameObject::Find("root/arm/hand"));
    EXPECT_FALSE(GameObject::Find("root/leg"));
}

}  // namespace
