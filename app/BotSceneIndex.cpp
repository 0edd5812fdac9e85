#include "app/BotSceneIndex.h"

#include "app/NameResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace {

// A lookup that found nothing walks the scene again after this many frames, and only when
// objects joined it meanwhile; the first walk counts among the walks of a scene.
constexpr int kRetryFrames = 600;
constexpr int kRetryWalks = 3;
// A missing button is looked for among the scene's newcomers at most this often.
constexpr int kNewcomerFrames = 30;

// What a component is to the bot, by its type: a dynamic cast per component of a large
// scene costs more than the frame, so the index works each type out once.
constexpr unsigned kButton = 1, kStick = 2, kPlayer = 4, kSoldier = 8, kHitBox = 16, kNpc = 32,
                   kWalker = 64;

unsigned KindOf(Component& component) {
    unsigned kind = 0;
    kind |= dynamic_cast<Button*>(&component) ? kButton : 0;
    kind |= dynamic_cast<VirtualJoystick*>(&component) ? kStick : 0;
    kind |= dynamic_cast<FpsPlayer*>(&component) ? kPlayer : 0;
    kind |= dynamic_cast<SoldierHealth*>(&component) ? kSoldier : 0;
    kind |= dynamic_cast<SoldierHitBox*>(&component) ? kHitBox : 0;
    kind |= dynamic_cast<NpcDamage*>(&component) ? kNpc : 0;
    kind |= dynamic_cast<PathFollower*>(&component) ? kWalker : 0;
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

// The names and type names bots have asked for, kept across indexes and scenes: the bot
// asks for the same few dozen on every screen, so one walk of a new scene files them all
// and every other object costs a bit test.
struct Asked {
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> names, types;
    uint64_t nameBits = 0;
};

Asked& AskedFor() {
    static Asked asked;
    return asked;
}

uint64_t NameBit(std::string_view name) {
    const unsigned first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
    return uint64_t{1} << ((name.size() * 7 + first) & 63);
}

template <class F>
void ForEachObject(F&& visit) {
    Engine& engine = Engine::Current();
    for (Scene* each : {&engine.ActiveScene(), &engine.PersistentScene()})
        for (const auto& object : each->Objects())
            if (object && object->IsAlive()) visit(*object);
}

template <class T>
bool AnyAlive(const std::vector<Ref<T>>& refs) {
    for (const Ref<T>& ref : refs)
        if (ref) return true;
    return false;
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
    names.clear();
    components.clear();
    types.clear();
    lastType = nullptr;
    lastEntry = nullptr;
    tail.clear();
    walkedAt = -1;
    walks = 0;
    newcomersSeenAt = -1000;
}

BotSceneIndex::TypeEntry& BotSceneIndex::EntryOf(Component& component) {
    const TypeInfo* info = &component.GetType();
    if (info == lastType) return *lastEntry;
    auto [entry, fresh] = types.try_emplace(info);
    if (fresh) {
        entry->second.kind = KindOf(component);
        if (AskedFor().types.contains(info->name)) entry->second.byName = &components[info->name];
    }
    lastType = info;
    lastEntry = &entry->second;
    return entry->second;
}

void BotSceneIndex::File(GameObject& object) {
    const Asked& asked = AskedFor();
    const std::string& name = object.name();
    if ((asked.nameBits & NameBit(name)) && asked.names.contains(name))
        names[name].emplace_back(&object);
    for (const auto& owned : object.Components()) {
        Component& component = *owned;
        const TypeEntry& type = EntryOf(component);
        // Most components are of no interest; asking whether one is alive reads memory
        // of its own, so only the ones kept are asked.
        if ((!type.byName && !type.kind) || !component.IsAlive()) continue;
        if (type.byName) {
            // By type name only the object's first component of that type counts, as in
            // GameObject::GetComponentByTypeName.
            std::vector<Ref<Component>>& list = *type.byName;
            Component* last = list.empty() ? nullptr : list.back().Get();
            if (!last || &last->gameObject() != &object) list.emplace_back(&component);
        }
        if (!type.kind) continue;
        Keep(catalogue.buttons, type.kind, kButton, component);
        Keep(catalogue.sticks, type.kind, kStick, component);
        Keep(catalogue.players, type.kind, kPlayer, component);
        Keep(catalogue.soldiers, type.kind, kSoldier, component);
        Keep(catalogue.hitBoxes, type.kind, kHitBox, component);
        Keep(catalogue.npcs, type.kind, kNpc, component);
        Keep(catalogue.walkers, type.kind, kWalker, component);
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

void BotSceneIndex::Walk() {
    catalogue = {};
    names.clear();
    components.clear();
    types.clear();
    lastType = nullptr;
    lastEntry = nullptr;
    ForEachObject([this](GameObject& object) { File(object); });
    walkedAt = frames;
    ++walks;
    walkedSceneSize = ActiveSceneSize();
    MarkTail();
}

void BotSceneIndex::EnsureIndexed() {
    if (walkedAt < 0) Walk();
}

const BotCatalogue& BotSceneIndex::Recatalogue() {
    Walk();
    return catalogue;
}

bool BotSceneIndex::CatalogueNewObjects() {
    if (walkedAt < 0) {
        Walk();
        return true;
    }
    // The newest object still there from the last look; everything after it is new.
    const GameObject* newestKnown = nullptr;
    for (const Ref<GameObject>& ref : tail)
        if ((newestKnown = ref.Get())) break;
    const auto& objects = Engine::Current().ActiveScene().Objects();
    size_t first = objects.size();
    if (newestKnown)
        while (first > 0 && objects[first - 1].get() != newestKnown) --first;
    if (!newestKnown || first == 0) {
        Walk();
        return true;
    }
    const size_t before = Count();
    for (size_t i = first; i < objects.size(); ++i)
        if (objects[i] && objects[i]->IsAlive()) File(*objects[i]);
    MarkTail();
    return Count() != before;
}

const BotCatalogue& BotSceneIndex::Catalogue() {
    EnsureIndexed();
    return catalogue;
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

template <class T>
const std::vector<Ref<T>>& BotSceneIndex::Retried(ByName<T>& map, std::string_view name) {
    static const std::vector<Ref<T>> none;
    auto entry = map.find(name);
    if (entry != map.end() && AnyAlive(entry->second)) return entry->second;
    // Rounds and effects come and go all the time, and most names the bot asks for belong
    // to other screens: a miss walks again only after a while and a few times a scene.
    if (walks < kRetryWalks && frames - walkedAt >= kRetryFrames &&
        ActiveSceneSize() != walkedSceneSize) {
        Walk();
        entry = map.find(name);
    }
    return entry == map.end() ? none : entry->second;
}

const std::vector<Ref<GameObject>>& BotSceneIndex::HeldObjects(std::string_view name) {
    EnsureIndexed();
    Asked& asked = AskedFor();
    if (!asked.names.contains(name)) {
        asked.names.emplace(name);
        asked.nameBits |= NameBit(name);
        std::vector<Ref<GameObject>>& found = names[std::string(name)];
        ForEachObject([&](GameObject& object) {
            if (object.name() == name) found.emplace_back(&object);
        });
    }
    return Retried(names, name);
}

const std::vector<Ref<Component>>& BotSceneIndex::HeldComponents(std::string_view type) {
    EnsureIndexed();
    Asked& asked = AskedFor();
    if (!asked.types.contains(type)) {
        asked.types.emplace(type);
        std::vector<Ref<Component>>& found = components[std::string(type)];
        bool seen = false;
        for (auto& [info, entry] : types)
            if (info->name == type) {
                entry.byName = &found;
                seen = true;
            }
        // A type the walk never met has no component to look for.
        if (seen)
            ForEachObject([&](GameObject& object) {
                if (Component* component = object.GetComponentByTypeName(type))
                    found.emplace_back(component);
            });
    }
    return Retried(components, type);
}

Component* BotSceneIndex::ActiveComponent(std::string_view type) {
    for (const Ref<Component>& ref : HeldComponents(type))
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
    for (const Ref<GameObject>& ref : HeldObjects(head.substr(at + 1))) {
        GameObject* object = ref.Get();
        if (!object) continue;
        if (!owner || (object->activeInHierarchy() && !owner->activeInHierarchy())) owner = object;
    }
    component = owner ? owner->GetComponentByTypeName(head.substr(0, at)) : nullptr;
    return owner;
}

GameObject* BotSceneIndex::FieldObject(std::string_view name, bool shownOnly) {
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
    return object && (!shownOnly || object->activeInHierarchy()) ? object : nullptr;
}

GameObject* BotSceneIndex::ActiveNamed(std::string_view name) {
    const std::vector<Ref<GameObject>>& found = HeldObjects(name);
    // An object of that name hides the field reading, as in the scripts.
    bool any = false;
    for (const Ref<GameObject>& ref : found) {
        GameObject* object = ref.Get();
        if (object && object->activeInHierarchy()) return object;
        any = any || object;
    }
    if (any || name.find('.') == std::string_view::npos) return nullptr;
    return FieldObject(name, true);
}

GameObject* BotSceneIndex::Named(std::string_view name) {
    GameObject* hidden = nullptr;
    for (const Ref<GameObject>& ref : HeldObjects(name)) {
        GameObject* object = ref.Get();
        if (object && object->activeInHierarchy()) return object;
        if (!hidden) hidden = object;
    }
    if (hidden || name.find('.') == std::string_view::npos) return hidden;
    return FieldObject(name, false);
}
