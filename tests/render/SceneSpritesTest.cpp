// Every sprite name the game's scenes use has art of its own: none falls back to the plain
// panel a name the renderer does not know gets.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "EngineFixture.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/GunsSelection.h"
#include "mission/SceneUIManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "render/SpriteStyle.h"
#include "scenes/GameScenes.h"
#include "startup/SceneList.h"
#include "state/Constants.h"

namespace {

class SceneSpritesTest : public EngineFixture {
protected:
    // Sprite name -> drawn on a selectable (a button face) or not.
    using Sprites = std::map<std::string, bool>;

    void Collect(const std::string& sceneName, Sprites& sprites) {
        for (const auto& object : engine().ActiveScene().Objects()) {
            if (!object) continue;
            const bool onSelectable = static_cast<bool>(object->GetComponent<Selectable>());
            for (auto image : object->GetComponents<Image>())
                for (const std::string* name : {&image->sprite, &image->overrideSprite})
                    if (!name->empty()) sprites.emplace(*name, onSelectable);
        }
        // The faces the game swaps in while it runs.
        if (auto* menu = Find<BeforeGameUIHandler>())
            for (const std::string& name : menu->playBTN_Sprites) sprites.emplace(name, true);
        if (auto* guns = Find<GunsSelection>()) {
            sprites.emplace(guns->equipSprite, true);
            sprites.emplace(guns->equipedSprite, true);
        }
        if (SceneUIManager* ui = SceneUIManager::instance.Get()) {
            sprites.emplace(ui->autoShootOn, true);
            sprites.emplace(ui->autoShootOff, true);
        }
        EXPECT_FALSE(sprites.empty()) << sceneName;
    }
    template <class T>
    T* Find() {
        for (const auto& object : engine().ActiveScene().Objects())
            if (auto found = object ? object->GetComponent<T>() : Ref<T>()) return found.Get();
        return nullptr;
    }
};

TEST_F(SceneSpritesTest, EverySpriteTheScenesUseHasArtOfItsOwn) {
    ExpectError("SelectedMap: ");
    ExpectError("LevelSelected: ");
    GameScenes::Register(engine());
    Sprites sprites;
    // Each gameplay scene once, through a map it serves.
    const std::map<std::string_view, int> maps = {{SceneList::DustEnvironment, 0},
                                                  {SceneList::DockYard, 1},
                                                  {SceneList::Dust2, 3},
                                                  {SceneList::GamePlay, 5},
                                                  {SceneList::Endless_Mode, 7}};
    for (std::string_view scene : SceneList::kBuildOrder) {
        if (auto map = maps.find(scene); map != maps.end())
            Prefs::SetInt("Selected_Map", map->second);
        Constants::levelSelected = 4;  // a level with the claim offer's pictures
        SceneManager::LoadScene(std::string(scene));
        StepFrames(1);
        Collect(std::string(scene), sprites);
    }
    std::set<std::string> plain;
    for (const auto& [name, onSelectable] : sprites)
        if (SpriteStyle::For(name, onSelectable).fallback) plain.insert(name);
    EXPECT_TRUE(plain.empty()) << ::testing::PrintToString(plain);
    Constants::Reset();
}

}  // namespace
