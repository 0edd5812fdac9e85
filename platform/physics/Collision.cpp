/*
 * Gives range-checked access to a collision's contacts; a bad index raises an error naming the
 * other object, or "?" when that reference is empty.
 */
#include "platform/physics/Collision.h"

#include <string>

#include "platform/core/SceneError.h"

const ContactPoint& Collision::GetContact(int index) const {
    if (index < 0 || index >= contactCount()) {
        const GameObject* other = gameObject.Get();
        throw IndexError("Collision with '" + (other ? other->name() : std::string("?")) +
                         "' has " + std::to_string(contactCount()) + " contact(s); index " +
                         std::to_string(index) + " is out of range");
    }
    return contacts[static_cast<size_t>(index)];
}
