/*
 * Walks the live objects of a built scene and reports wiring problems as readable sentences. Each
 * check first has the deferred parts built, then looks at components: event lists are found
 * through a fixed chain of casts, reference fields through the type's own description. The checks
 * keep no state between calls, and an empty result means that nothing was found.
 */
#include "scenes/SceneAudit.h"

#include <map>
#include <utility>

#include "audio/OnEnableDisable.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"
#include "platform/media/VideoPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "startup/FakeLoadingAdHandler.h"

namespace {

using NamedList = std::pair<const char*, const EventList*>;

// The event lists a component carries, by field name.
std::vector<NamedList> EventListsOf(Component& component) {
    // The first matching cast decides. A component type with event lists that has no branch here
    // returns an empty set, so both UnboundCalls and BoundOperations pass over its calls. The
    // pointers lead into the component and hold while it lives.
    if (auto* c = dynamic_cast<Button*>(&component)) return {{"onClick", &c->onClick}};
    if (auto* c = dynamic_cast<Toggle*>(&component))
        return {{"onValueChanged", &c->onValueChanged}};
    if (auto* c = dynamic_cast<Slider*>(&component))
        return {{"onValueChanged", &c->onValueChanged}};
    if (auto* c = dynamic_cast<VideoPlayer*>(&component))
        return {{"prepareCompleted", &c->prepareCompleted},
                {"loopPointReached", &c->loopPointReached}};
    if (auto* c = dynamic_cast<FakeLoadingAdHandler*>(&component))
        return {{"onEnable", &c->onEnable}, {"onDisable", &c->onDisable}};
    if (auto* c = dynamic_cast<OnEnableDisable*>(&component))
        return {{"onEnable", &c->onEnable}, {"onDisable", &c->onDisable}};
    return {};
}

std::string Where(const GameObject& object, const Component& component, const std::string& field) {
    // Gives, for example, 'ShowBannerButton' Button.onClick, to which the caller adds the problem.
    return "'" + object.name() + "' " + component.GetType().name + "." + field;
}

// Why one bound call cannot run, or empty when it can.
std::string CallProblem(const EventCall& call) {
    // A call with a listener needs no target or named operation, so the checks below do not apply
    // to it.
    if (call.listener) return {};
    // Has to come before GetType, which needs a target.
    if (!call.target) return "calls " + call.operation + " on an empty target";
    const TypeInfo& type = call.target->GetType();
    const OperationInfo* operation = type.FindOperation(call.operation);
    if (!operation) return "calls " + call.operation + ", which " + type.name + " does not bind";
    // Passing on the event's value counts as one argument, whatever args holds. Such a call to an
    // operation that takes none is reported as 1 given against 0.
    const size_t given = call.passEventValue ? 1 : call.args.size();
    if (operation->arity != static_cast<int>(given))
        return "calls " + type.name + "." + call.operation + " with " + std::to_string(given) +
               " arguments; it takes " + std::to_string(operation->arity);
    return {};
}

bool IsEmptyReference(const Value& value) {
    // A value of another kind, such as a number, yields a null pointer here and is not counted as
    // an empty reference.
    const Ref<Object>* ref = std::get_if<Ref<Object>>(&value);
    return ref && !*ref;
}

// Looking at every object's children builds the parts left to be built when needed, so
// the audit sees the whole scene.
void BuildTree(const Transform& transform) {
    for (const Transform* child : transform.Children()) BuildTree(*child);
}

void BuildEveryPart(const Scene& scene) {
    for (const GameObject* root : scene.RootObjects()) BuildTree(root->transform());
}

template <class Visit>
void ForEachComponent(const Scene& scene, Visit&& visit) {
    // Building comes before the loop, so the object list is complete when the walk over it begins.
    BuildEveryPart(scene);
    for (const auto& object : scene.Objects()) {
        if (!object || !object->IsAlive()) continue;
        for (const auto& component : object->Components())
            if (component && component->IsAlive()) visit(*object, *component);
    }
}

}  // namespace

std::vector<std::string> SceneAudit::UnboundCalls(const Scene& scene) {
    std::vector<std::string> problems;
    ForEachComponent(scene, [&](const GameObject& object, Component& component) {
        for (const auto& [field, list] : EventListsOf(component))
            for (const EventCall& call : list->Calls())
                if (std::string why = CallProblem(call); !why.empty())
                    problems.push_back(Where(object, component, field) + " " + why);
    });
    return problems;
}

std::vector<std::string> SceneAudit::EmptyReferences(const Scene& scene,
                                                     const std::set<std::string>& optional) {
    std::vector<std::string> problems;
    ForEachComponent(scene, [&](const GameObject& object, Component& component) {
        const TypeInfo& type = component.GetType();
        for (const std::string& name : type.fieldOrder) {
            // at() throws for an unknown name, so each entry of fieldOrder must also be in fields.
            const FieldInfo& field = type.fields.at(name);
            // The optional key names a type and field, so it exempts that field on every object
            // and, for a list, all its entries.
            if (field.readStatic || optional.count(type.name + "." + name)) continue;
            const std::vector<Value> values = field.read(component);
            // A single reference is read as a list of values too. A list with no entries gives no
            // values and so no problem; a gap in third place is reported with "[2]".
            for (size_t i = 0; i < values.size(); ++i) {
                if (!IsEmptyReference(values[i])) continue;
                problems.push_back(Where(object, component, name) +
                                   (field.isList ? "[" + std::to_string(i) + "]" : "") +
                                   " is not set");
            }
        }
    });
    return problems;
}

std::vector<std::string> SceneAudit::DuplicateButtonNames(const Scene& scene) {
    // Counting by name gives one line per shared name, in name order: three buttons called "Back"
    // make a single problem with the count 3.
    std::map<std::string, int> buttons;
    BuildEveryPart(scene);
    for (const auto& object : scene.Objects())
        if (object && object->IsAlive() && object->GetComponent<Button>())
            ++buttons[object->name()];
    std::vector<std::string> problems;
    for (const auto& [name, count] : buttons)
        if (count > 1)
            problems.push_back(std::to_string(count) + " buttons are named '" + name + "'");
    return problems;
}

std::set<std::string> SceneAudit::BoundOperations(const Scene& scene) {
    std::set<std::string> bound;
    ForEachComponent(scene, [&](const GameObject&, Component& component) {
        for (const auto& [field, list] : EventListsOf(component))
            for (const EventCall& call : list->Calls())
                if (call.target) bound.insert(call.target->GetType().name + "." + call.operation);
    });
    return bound;
}
