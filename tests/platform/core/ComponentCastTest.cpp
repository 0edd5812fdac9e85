// Component lookups by type remember, per most-derived class, where the asked-for type
// sits in the object. These cases put interfaces at different places in different
// classes (in front of the component part, behind it, at a second level of derivation)
// and check every lookup, first and remembered, against dynamic_cast.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"

namespace {

struct Hurtable {
    virtual ~Hurtable() = default;
    int hurtPadding[3] = {};
};
struct Glowing {
    virtual ~Glowing() = default;
};

class Plain : public Behaviour {
    COMPONENT(Plain)
};
// The interface after the component part.
class Shootable : public Behaviour, public Hurtable {
    COMPONENT(Shootable)
};
// The interface in front of the component part: the component is not at offset 0.
class FrontLoaded : public Glowing, public Hurtable, public Behaviour {
    COMPONENT(FrontLoaded)
};
// Derived once more, with a second interface after.
class Armoured : public Shootable, public Glowing {
    COMPONENT(Armoured)
    double plating = 1;
};

class ComponentCastTest : public EngineFixture {};

template <class T>
std::vector<T*> ThroughDynamicCast(GameObject& object) {
    std::vector<T*> out;
    for (const auto& c : object.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Interfaces are looked for component by component (as FindDamageable does), engine
// types through GetComponents.
template <class T>
std::vector<T*> ThroughLookup(GameObject& object) {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Object, T>) {
        for (const Ref<T>& t : object.GetComponents<T>()) out.push_back(t.Get());
    } else {
        for (const auto& c : object.Components())
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    return out;
}

TEST_F(ComponentCastTest, LookupsAgreeWithDynamicCastForEveryLayoutAndOnRepeat) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 3; ++i) {
        GameObject* object = GameObject::Create("Mixed " + std::to_string(i));
        object->AddComponent<Plain>();
        object->AddComponent<FrontLoaded>();
        object->AddComponent<Armoured>();
        object->AddComponent<Shootable>();
        objects.push_back(object);
    }
    // Twice: the first pass works the answers out, the second reads them remembered.
    for (int pass = 0; pass < 2; ++pass) {
        for (GameObject* object : objects) {
            SCOPED_TRACE(object->name() + ", pass " + std::to_string(pass));
            EXPECT_EQ(ThroughLookup<Hurtable>(*object), ThroughDynamicCast<Hurtable>(*object));
            EXPECT_EQ(ThroughLookup<Glowing>(*object), ThroughDynamicCast<Glowing>(*object));
            EXPECT_EQ(ThroughLookup<Shootable>(*object), ThroughDynamicCast<Shootable>(*object));
            EXPECT_EQ(ThroughLookup<Behaviour>(*object), ThroughDynamicCast<Behaviour>(*object));
            EXPECT_EQ(ThroughLookup<Armoured>(*object).size(), 1u);
            EXPECT_EQ(object->GetComponent<FrontLoaded>().Get(),
                      dynamic_cast<FrontLoaded*>(object->Components()[2].get()));
        }
    }
}

TEST_F(ComponentCastTest, NotAMatchStaysNullAndADestroyedComponentIsSkipped) {
    GameObject* object = GameObject::Create("Target");
    object->AddComponent<Plain>();
    EXPECT_FALSE(object->GetComponent<Shootable>());
    EXPECT_FALSE(object->GetComponent<Shootable>());  // remembered as "not one"
    EXPECT_EQ(ComponentCast<Hurtable>(object->Components()[1].get()), nullptr);
    Shootable* first = object->AddComponent<Shootable>();
    Armoured* second = object->AddComponent<Armoured>();
    EXPECT_EQ(object->GetComponent<Shootable>().Get(), first);
    Object::DestroyImmediate(first);
    EXPECT_EQ(object->GetComponent<Shootable>().Get(), static_cast<Shootable*>(second));
    EXPECT_EQ(ComponentCast<Hurtable>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
