#include "app/BotSceneIndex.h"

#include "app/NameResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/ui/Button.h"

#include <unordered_map>

namespace {

// A lookup that found nothing is walked for again after this many frames, and only when
// objects joined the scene meanwhile (rounds and effects come and go all the time), a few
// times a scene at most: most names the bot asks for belong to other screens.
constexpr int kRetryFrames = 600;
constexpr int kRetryWalks = 3;
// A missing button is looked for among the scene's newcomers at most this often.
constexpr int kNewcomerFrames = 30;

// What a component is to the bot, by its type: a dynamic cast per component of a large
// scene costs more than the frame, so each type is worked out once.
constexpr unsigned kButton = 1, kStick = 2, kPlayer = 4, kSoldier = 8, kHitBox = 16, kNpc = 32,
                   kWalker = 64;

unsigned KindOf(Component& component) {
    static std::unordered_map<const TypeInfo*, unsigned> kinds;
    const TypeInfo* type = &component.GetType();
    if (auto known = kinds.find(type); known != kinds.end()) return known->second;
    unsigned kind = 0;
    kind |= dynamic_cast<Button*>(&component) ? kButton : 0;
    kind |= dynamic_cast<VirtualJoystick*>(&component) ? kStick : 0;
    kind |= dynamic_cast<FpsPlayer*>(&component) ? kPlayer : 0;
    kind |= dynamic_cast<SoldierHealth*>(&component) ? kSoldier : 0;
    kind |= dynamic_cast<SoldierHitBox*>(&component) ? kHitBox : 0;
    kind |= dynamic_cast<NpcDamage*>(&component) ? kNpc : 0;
    kind |= dynamic_cast<PathFollower*>(&component) ? kWalker : 0;
    kinds.emplace(type, kind);
    return kind;
}

template <class T>
void Keep(std::vector<Ref<T>>& list, unsigned kind, unsigned wanted, Component& component) {
    if (kind & wanted) list.emplace_back(static_cast<T*>(&component));
}

bool CallsOperation(const Button& button, std::string_view operation, const int* arg) {
    for (const EventCall& call : button.onClick.Calls()) {
        if (call.operation != operation) continue;
        if (!arg) return true;
        const int* first = call.args.empty() ? nullptr : std::get_if<int>(&call.args.front());
        if (first && *first == *arg) return true;
    }
    return false;
}

size_t ActiveSceneSize() {
    return Engine::Current().ActiveScene().Objects().size();
}

GameObject* FirstObject(const Scene& scene) {
    for (const auto& object : scene.Objects())
        if (object && object->IsAlive()) return object.get();
    return nullptr;
}

}  // namespace

std::vector<GameObject*> BotSceneIndex::AllObjects() {
    Engine& engine = Engine::Current();
    std::vector<GameObject*> found;
    for (Scene* each : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& object : each->Objects())
            if (object && object->IsAlive()) found.push_back(object.get());
    return found;
}

void BotSceneIndex::Update() {
    ++frames;
    Engine& engine = Engine::Current();
    const Scene* active = &engine.ActiveScene();
    const size_t persistent = engine.PersistentScene().Objects().size();
    // A new scene may be built where the old one was freed: the marker tells them apart.
    const bool torn = builds > 0 && !sceneMarker && FirstObject(*active);
    if (active == scene && !torn && persistent == persistentCount && builds > 0) return;
    Reset();
    scene = active;
    sceneMarker = FirstObject(*active);
    persistentCount = persistent;
    ++builds;
}

void BotSceneIndex::Reset() {
    catalogue = {};
    catalogueBuiltAt = -1;
    newcomersSeenAt = -1000;
    names.clear();
    components.clear();
}

template <class T>
bool BotSceneIndex::Stale(const Lookup<T>& lookup) const {
    return lookup.walks < kRetryWalks && frames - lookup.builtAt >= kRetryFrames &&
           ActiveSceneSize() != lookup.sceneCount;
}

void BotSceneIndex::Catalogue(GameObject& object) {
    for (const auto& owned : object.Components()) {
        Component& component = *owned;
        if (!component.IsAlive()) continue;
        const unsigned kind = KindOf(component);
        if (!kind) continue;
        Keep(catalogue.buttons, kind, kButton, component);
        Keep(catalogue.sticks, kind, kStick, component);
        Keep(catalogue.players, kind, kPlayer, component);
        Keep(catalogue.soldiers, kind, kSoldier, component);
        Keep(catalogue.hitBoxes, kind, kHitBox, component);
        Keep(catalogue.npcs, kind, kNpc, component);
        Keep(catalogue.walkers, kind, kWalker, component);
    }
}

size_t BotSceneIndex::Count() const {
    const BotCatalogue& c = catalogue;
    return c.buttons.size() + c.sticks.size() + c.players.size() + c.soldiers.size() +
           c.hitBoxes.size() + c.npcs.size() + c.walkers.size();
}

void BotSceneIndex::MarkTail() {
    constexpr size_t kTail = 32;
    tail.clear();
    const auto& objects = Engine::Current().ActiveScene().Objects();
    for (size_t i = objects.size(); i > 0 && tail.size() < kTail; --i)
        if (objects[i - 1] && objects[i - 1]->IsAlive()) tail.emplace_back(objects[i - 1].get());
}

const BotCatalogue& BotSceneIndex::Recatalogue() {
    catalogue = {};
    for (GameObject* object : AllObjects()) Catalogue(*object);
    catalogueBuiltAt = frames;
    MarkTail();
    return catalogue;
}

bool BotSceneIndex::CatalogueNewObjects() {
    if (catalogueBuiltAt < 0) {
        Recatalogue();
        return true;
    }
    // The newest object still there from the last look; everything after it is new.
    const GameObject* newestKnown = nullptr;
    for (const Ref<GameObject>& ref : tail)
        if ((newestKnown = ref.Get())) break;
    if (!newestKnown) {
        Recatalogue();
        return true;
    }
    const auto& objects = Engine::Current().ActiveScene().Objects();
    size_t first = objects.size();
    while (first > 0 && objects[first - 1].get() != newestKnown) --first;
    if (first == 0) {
        Recatalogue();
        return true;
    }
    const size_t before = Count();
    for (size_t i = first; i < objects.size(); ++i)
        if (objects[i] && objects[i]->IsAlive()) Catalogue(*objects[i]);
    MarkTail();
    return Count() != before;
}

const BotCatalogue& BotSceneIndex::Catalogue() {
    return catalogueBuiltAt < 0 ? Recatalogue() : catalogue;
}

Button* BotSceneIndex::FindButton(std::initializer_list<std::string_view> operations,
                                  const int* arg) const {
    for (const Ref<Button>& ref : catalogue.buttons) {
        Button* button = ref.Get();
        if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable())
            continue;
        for (std::string_view operation : operations)
            if (CallsOperation(*button, operation, arg)) return button;
    }
    return nullptr;
}

Button* BotSceneIndex::ButtonCalling(std::initializer_list<std::string_view> operations,
                                     const int* arg) {
    Catalogue();
    if (Button* found = FindButton(operations, arg)) return found;
    // Screens built late join the end of the scene: only the newcomers are looked at.
    if (frames - newcomersSeenAt < kNewcomerFrames) return nullptr;
    newcomersSeenAt = frames;
    if (!CatalogueNewObjects()) return nullptr;
    return FindButton(operations, arg);
}

BotSceneIndex::Lookup<GameObject>& BotSceneIndex::ObjectsNamed(std::string_view name) {
    auto entry = names.find(name);
    if (entry == names.end()) entry = names.emplace(std::string(name), Lookup<GameObject>{}).first;
    Lookup<GameObject>& lookup = entry->second;
    if (lookup.builtAt >= 0 && (lookup.AnyAlive() || !Stale(lookup))) return lookup;
    lookup.found.clear();
    for (GameObject* object : AllObjects())
        if (object->name() == name) lookup.found.emplace_back(object);
    lookup.builtAt = frames;
    ++lookup.walks;
    lookup.sceneCount = ActiveSceneSize();
    return lookup;
}

BotSceneIndex::Lookup<Component>& BotSceneIndex::ComponentsOf(std::string_view type) {
    auto entry = components.find(type);
    if (entry == components.end())
        entry = components.emplace(std::string(type), Lookup<Component>{}).first;
    Lookup<Component>& lookup = entry->second;
    if (lookup.builtAt >= 0 && (lookup.AnyAlive() || !Stale(lookup))) return lookup;
    lookup.found.clear();
    for (GameObject* object : AllObjects())
        if (Component* component = object->GetComponentByTypeName(type))
            lookup.found.emplace_back(component);
    lookup.builtAt = frames;
    ++lookup.walks;
    lookup.sceneCount = ActiveSceneSize();
    return lookup;
}

Component* BotSceneIndex::ActiveComponent(std::string_view type) {
    for (const Ref<Component>& ref : ComponentsOf(type).found)
        if (Component* component = ref.Get();
            component && component->gameObject().activeInHierarchy())
            return component;
    return nullptr;
}

GameObject* BotSceneIndex::ComponentOwner(std::string_view head, Component*& component) {
    const size_t at = head.find('@');
    if (at == std::string_view::npos) {
        component = ActiveComponent(head);
        return component ? &component->gameObject() : nullptr;
    }
    // `TYPE@OBJECT`: the named object, shown or not, as the scripts resolve it.
    GameObject* owner = nullptr;
    for (const Ref<GameObject>& ref : ObjectsNamed(head.substr(at + 1)).found) {
        GameObject* object = ref.Get();
        if (!object) continue;
        if (!owner || (object->activeInHierarchy() && !owner->activeInHierarchy())) owner = object;
    }
    component = owner ? owner->GetComponentByTypeName(head.substr(0, at)) : nullptr;
    return owner;
}

GameObject* BotSceneIndex::FieldObject(std::string_view name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return nullptr;
    Component* component = nullptr;
    ComponentOwner(name.substr(0, dot), component);
    if (!component) return nullptr;
    std::vector<Value> values;
    bool isList = false;
    std::string ignored;
    if (!NameResolver::ReadField(*component, name.substr(dot + 1), name, values, isList, ignored) ||
        isList || values.size() != 1)
        return nullptr;
    GameObject* object = NameResolver::AsObject(values.front());
    return object && object->activeInHierarchy() ? object : nullptr;
}

GameObject* BotSceneIndex::ActiveNamed(std::string_view name) {
    const Lookup<GameObject>& lookup = ObjectsNamed(name);
    // An object of that name hides the field reading, as in the scripts.
    if (lookup.AnyAlive()) {
        for (const Ref<GameObject>& ref : lookup.found)
            if (GameObject* object = ref.Get(); object && object->activeInHierarchy())
                return object;
        return nullptr;
    }
    if (name.find('.') == std::string_view::npos) return nullptr;
    return FieldObject(name);
}
