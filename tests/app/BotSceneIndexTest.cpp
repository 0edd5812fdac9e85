/*
 * Builds small scenes by hand and checks what an index of them answers when asked by object name,
 * by a component's field path, by component type or by the method a button calls. Most tests make
 * the same screen with BuildScreen, create the index, call Update and only then ask, because the
 * answers are meant to follow the scene as it was walked. They then change the scene and ask
 * again, which fixes whether a change shows at once or needs Update, CatalogueNewObjects or
 * Recatalogue first.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "app/BotSceneIndex.h"
#include "app/NameResolver.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/ui/Button.h"

namespace {

class BotSceneIndexTest : public EngineFixture {
protected:
    // A soldier with a hit box that names it, a walker path over two marks, a button.
    void BuildScreen() {
        soldier = Make("Soldier");
        soldier->AddComponent<SoldierHealth>();
        GameObject* box = Make("Chest", &soldier->transform());
        // The field points at the soldier's health, not at the box, so a path through myScript has
        // to end on Soldier although the component sits on Chest.
        box->AddComponent<SoldierHitBox>()->myScript = soldier->GetComponent<SoldierHealth>();
        GameObject* walker = Make("Walker");
        PathFollower* path = walker->AddComponent<PathFollower>();
        // MarkA becomes index 0 and MarkB index 1, which makes 2 the first index past the end.
        for (const char* name : {"MarkA", "MarkB"})
            path->waypoints.push_back(&Make(name)->transform());
        // Only the component is off, its object stays shown: path lookups and the walker count
        // must still find it.
        path->enabled = false;
        GameObject* hidden = Make("Hidden");
        hidden->SetActive(false);
        button = Make("Go")->AddComponent<Button>();
        button->onClick.AddCall(soldier, "SetActive", false);
    }
    GameObject* soldier = nullptr;
    Button* button = nullptr;
};

TEST_F(BotSceneIndexTest, ResolvesNamesAsTheScriptsDoShownObjectsOnly) {
    BuildScreen();
    BotSceneIndex index;
    index.Update();
    struct Case {
        const char* name;
        const char* found;  // null: nothing shown by that name
    };
    // A dotted name goes from a component type to one of its fields, and "@Chest" picks the
    // component on the object of that name. The second column is the name of the object the field
    // leads to, not of the one that holds the component.
    const Case cases[] = {
        {"Soldier", "Soldier"},
        {"Hidden", nullptr},
        {"Nobody", nullptr},
        {"SoldierHitBox.myScript", "Soldier"},
        {"SoldierHitBox@Chest.myScript", "Soldier"},
        {"PathFollower.waypoints[1]", "MarkB"},
        {"PathFollower.waypoints[2]", nullptr},  // outside the list
        {"PathFollower.waypoints", nullptr},     // a list names no one object
        {"PathFollower.nothing", nullptr},
        {"Unknown.field", nullptr},
        {"SoldierHitBox@Nobody.myScript", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* object = index.ActiveNamed(c.name);
        if (!c.found) {
            EXPECT_EQ(object, nullptr);
        } else {
            // Has to stop the test here, since the next line reads through the pointer.
            ASSERT_NE(object, nullptr);
            EXPECT_EQ(object->name(), c.found);
        }
    }
    // A lookup held across frames still sees an object being hidden.
    soldier->SetActive(false);
    // Chest is a child of the soldier, so hiding the soldier takes the hit box off the screen as
    // well, and both the plain name and the path must now miss.
    index.Update();
    EXPECT_EQ(index.ActiveNamed("Soldier"), nullptr);
    EXPECT_EQ(index.ActiveNamed("SoldierHitBox.myScript"), nullptr);
}

TEST_F(BotSceneIndexTest, FindsButtonsByWhatTheyCallAndOnlyWhileTheyTakeTaps) {
    BuildScreen();
    BotSceneIndex index;
    index.Update();
    // The names are alternatives: nothing calls Other, yet the match on SetActive is enough.
    EXPECT_EQ(index.ButtonCalling({"Other", "SetActive"}), button);
    EXPECT_EQ(index.ButtonCalling({"Other"}), nullptr);
    const int wrongArg = 3;
    EXPECT_EQ(index.ButtonCalling({"SetActive"}, &wrongArg), nullptr);
    // No Update follows any of the changes below, so the button's state has to be read when the
    // question is asked.
    button->interactable = false;
    EXPECT_EQ(index.ButtonCalling({"SetActive"}), nullptr);
    button->interactable = true;
    button->gameObject().SetActive(false);
    EXPECT_EQ(index.ButtonCalling({"SetActive"}), nullptr);
}

TEST_F(BotSceneIndexTest, StartsOverWhenAnotherSceneIsLoaded) {
    // Two scenes with the same names: what the index holds must come from the new one,
    // even when the new scene takes the old one's place in memory.
    engine().Scenes().AddToBuild("One", [](Scene&) { GameObject::Create("Door"); });
    engine().Scenes().AddToBuild("Two", [](Scene&) { GameObject::Create("Door"); });
    SceneManager::LoadScene("One");
    StepFrames(1);
    BotSceneIndex index;
    index.Update();
    // A Ref turns false once its object is destroyed, which the last check needs; a raw pointer
    // could not tell.
    Ref<GameObject> first = index.ActiveNamed("Door");
    ASSERT_TRUE(first);
    const int generation = index.generation();
    // Going back to One builds that scene afresh, so a match on the scene's name alone would not
    // show that the index is out of date.
    for (const char* scene : {"Two", "One"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadScene(scene);
        StepFrames(1);
        index.Update();
        EXPECT_GT(index.generation(), generation);
        GameObject* door = index.ActiveNamed("Door");
        ASSERT_NE(door, nullptr);
        EXPECT_EQ(door->scene(), &engine().ActiveScene());
    }
    EXPECT_FALSE(first) << "the first scene's door was destroyed with its scene";
}

TEST_F(BotSceneIndexTest, CataloguesHiddenComponentsToo) {
    BuildScreen();
    soldier->SetActive(false);
    BotSceneIndex index;
    index.Update();
    const BotCatalogue& found = index.Catalogue();
    EXPECT_EQ(found.soldiers.size(), 1u);
    EXPECT_EQ(found.hitBoxes.size(), 1u);
    EXPECT_EQ(found.walkers.size(), 1u) << "a disabled component is still there";
    EXPECT_EQ(found.buttons.size(), 1u);
    // Made after the walk: only a new walk sees it.
    Make("Late")->AddComponent<SoldierHealth>();
    // The stored catalogue still counts 1 soldier; walking the scene again makes it 2.
    EXPECT_EQ(index.Catalogue().soldiers.size(), 1u);
    EXPECT_EQ(index.Recatalogue().soldiers.size(), 2u);
}

TEST_F(BotSceneIndexTest, NamesHiddenObjectsAsTheScriptsResolverDoes) {
    BuildScreen();
    // The hidden twin is made first, so a lookup that simply took the first match would return the
    // wrong one.
    Make("Twin")->SetActive(false);
    GameObject* shownTwin = Make("Twin");
    soldier->SetActive(false);
    BotSceneIndex index;
    index.Update();
    for (const char* name : {"Soldier", "Hidden", "Twin", "Nobody", "SoldierHitBox@Chest.myScript",
                             "PathFollower.waypoints[0]", "PathFollower.waypoints[5]",
                             "PathFollower.waypoints", "Unknown.field"}) {
        SCOPED_TRACE(name);
        std::string ignored;
        EXPECT_EQ(index.Named(name), NameResolver::Object(name, ignored));
    }
    // Agreement with the resolver would also hold if both returned null, so these two lines
    // require real objects.
    EXPECT_EQ(index.Named("Twin"), shownTwin) << "a shown object wins a name clash";
    EXPECT_NE(index.Named("Hidden"), nullptr);
}

TEST_F(BotSceneIndexTest, FilesObjectsThatJoinTheSceneLater) {
    BuildScreen();
    soldier->SetActive(false);
    BotSceneIndex index;
    index.Update();
    // Asked for before they exist: the first answers are misses.
    for (const char* name : {"Latecomer", "Plain"}) EXPECT_EQ(index.ActiveNamed(name), nullptr);
    EXPECT_EQ(index.ActiveComponent("SoldierHealth"), nullptr) << "the soldier is hidden";
    GameObject* late = Make("Latecomer");
    SoldierHealth* health = late->AddComponent<SoldierHealth>();
    EXPECT_TRUE(index.CatalogueNewObjects()) << "a soldier joined";
    EXPECT_EQ(index.ActiveNamed("Latecomer"), late);
    // The first soldier is still hidden, so the late one is the only shown answer, while the
    // catalogue counts both.
    EXPECT_EQ(index.ActiveComponent("SoldierHealth"), health);
    EXPECT_EQ(index.Catalogue().soldiers.size(), 2u);
    // Joined without anything the bot looks for: filed by name all the same.
    GameObject* plain = Make("Plain");
    EXPECT_FALSE(index.CatalogueNewObjects());
    EXPECT_EQ(index.ActiveNamed("Plain"), plain);
}

}  // namespace
