#pragma once
// BotSceneIndex: what the bot remembers of the screen it is looking at. A scene of the
// game holds thousands of objects, so walking them for every look would cost more than
// the frame itself; the index walks them once when a scene is loaded (or objects join
// the persistent ones) and keeps weak refs to the buttons, to each object and component
// the bot asks for by name, and to the enemies' parts. Lookups then only check that what
// they hold is still there and shown.
//
// Names follow the scripts' rules (NameResolver): an object's name, `TYPE.FIELD`,
// `TYPE.FIELD[I]`, `TYPE@OBJECT.FIELD`. A name that found nothing is looked for again
// after a while, for screens that build their objects late.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"

class Button;
class FpsPlayer;
class NpcDamage;
class PathFollower;
class Scene;
class SoldierHealth;
class SoldierHitBox;
class VirtualJoystick;

// The components of a scene the bot looks for, in scene order, shown or hidden.
struct BotCatalogue {
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<VirtualJoystick>> sticks;
    std::vector<Ref<FpsPlayer>> players;
    std::vector<Ref<SoldierHealth>> soldiers;
    std::vector<Ref<SoldierHitBox>> hitBoxes;
    std::vector<Ref<NpcDamage>> npcs;
    std::vector<Ref<PathFollower>> walkers;
};

class BotSceneIndex {
public:
    // Notes whether the screen changed since the last call; on a change every lookup is
    // dropped and `generation()` moves on. Cheap: call it before every look.
    void Update();
    // Drops every lookup now.
    void Reset();
    int generation() const { return builds; }
    int frame() const { return frames; }

    // The first active, interactable button whose click calls one of the operations
    // (with a first argument equal to `*arg` when given), or null.
    Button* ButtonCalling(std::initializer_list<std::string_view> operations,
                          const int* arg = nullptr);
    // The object a script-style name refers to when it is active in the hierarchy, or null.
    GameObject* ActiveNamed(std::string_view name);
    // The first component of that type (by class name) on an active object, or null.
    Component* ActiveComponent(std::string_view type);

    // What the bot looks for, collected in one walk on first use after a change.
    const BotCatalogue& Catalogue();
    // Walks the scene again now (enemies were brought in).
    const BotCatalogue& Recatalogue();
    // Adds what joined the active scene since the last look (new objects go to the end of
    // the scene's list) to the catalogue; true when any of it is a component the bot
    // looks for (or the scene had to be walked again). Cheap: only the newest objects are
    // looked at.
    bool CatalogueNewObjects();

    // Every object of the active scene and the persistent ones, active or not, in scene
    // order: a full walk, for callers that collect once per scene.
    static std::vector<GameObject*> AllObjects();

private:
    template <class T>
    struct Lookup {
        std::vector<Ref<T>> found;
        int builtAt = -1;  // the frame of the walk, -1 before one
        int walks = 0;
        size_t sceneCount = 0;
        bool AnyAlive() const {
            for (const Ref<T>& ref : found)
                if (ref) return true;
            return false;
        }
    };
    // True when a lookup that came up short may be walked for again.
    template <class T>
    bool Stale(const Lookup<T>& lookup) const;
    size_t Count() const;
    Lookup<GameObject>& ObjectsNamed(std::string_view name);
    Lookup<Component>& ComponentsOf(std::string_view type);
    GameObject* ComponentOwner(std::string_view head, Component*& component);
    GameObject* FieldObject(std::string_view name);
    Button* FindButton(std::initializer_list<std::string_view> operations, const int* arg) const;

    const Scene* scene = nullptr;
    Ref<GameObject> sceneMarker;  // null once the scene it belongs to is torn down
    size_t persistentCount = 0;
    int builds = 0;
    int frames = 0;
    void Catalogue(GameObject& object);
    void MarkTail();

    BotCatalogue catalogue;
    std::vector<Ref<GameObject>> tail;  // the newest objects of the scene at the last look
    int catalogueBuiltAt = -1;
    int newcomersSeenAt = -1000;
    std::map<std::string, Lookup<GameObject>, std::less<>> names;
    std::map<std::string, Lookup<Component>, std::less<>> components;
};
