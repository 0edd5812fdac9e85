#pragma once
// BotSceneIndex: what the bot remembers of the screen it is looking at. A scene of the
// game holds thousands of objects, so walking them for every look would cost more than
// the frame itself; the index walks them once, on the first look after a scene is loaded
// (or objects join the persistent ones), and files every object by name, every component
// by type name and the buttons, sticks and enemies' parts the bot looks for, as weak
// refs. Objects that join the end of the scene later are filed as they are seen, so a
// lookup is a hash lookup that only checks that what it holds is still there and shown.
//
// Names follow the scripts' rules (NameResolver): an object's name, `TYPE.FIELD`,
// `TYPE.FIELD[I]`, `TYPE@OBJECT.FIELD`. A name that found nothing makes the scene be
// walked again after a while (a few times a scene at most), for objects renamed or given
// components late.
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The object a script-style name refers to, shown or hidden (a shown one wins a name
    // clash), as NameResolver::Object finds it; null when none.
    GameObject* Named(std::string_view name);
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
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    template <class T>
    using ByName = std::unordered_map<std::string, std::vector<Ref<T>>, Hash, std::equal_to<>>;
    struct TypeEntry {
        unsigned kind = 0;                              // what the catalogue files it as
        std::vector<Ref<Component>>* byName = nullptr;  // null: nobody asked for the type
    };

    // Walks the scene now when nothing is indexed yet.
    void EnsureIndexed();
    void Walk();
    void File(GameObject& object);
    TypeEntry& EntryOf(Component& component);
    void MarkTail();
    // What is held under the name or type; a first request walks for it alone.
    const std::vector<Ref<GameObject>>& HeldObjects(std::string_view name);
    const std::vector<Ref<Component>>& HeldComponents(std::string_view type);
    // On a miss the scene may be walked again.
    template <class T>
    const std::vector<Ref<T>>& Retried(ByName<T>& map, std::string_view name);
    GameObject* ComponentOwner(std::string_view head, Component*& component);
    GameObject* FieldObject(std::string_view name, bool shownOnly);
    Button* FindButton(std::initializer_list<std::string_view> operations, const int* arg) const;
    size_t Count() const;

    const Scene* scene = nullptr;
    Ref<GameObject> sceneMarker;  // null once the scene it belongs to is torn down
    size_t persistentCount = 0;
    int builds = 0;
    int frames = 0;

    BotCatalogue catalogue;
    ByName<GameObject> names;
    ByName<Component> components;
    std::unordered_map<const TypeInfo*, TypeEntry> types;
    const TypeInfo* lastType = nullptr;  // components of one type come in runs
    TypeEntry* lastEntry = nullptr;
    std::vector<Ref<GameObject>> tail;  // the newest objects of the scene at the last look
    int walkedAt = -1;                  // the frame of the last whole walk, -1 before one
    int walks = 0;
    size_t walkedSceneSize = 0;
    int newcomersSeenAt = -1000;
};
