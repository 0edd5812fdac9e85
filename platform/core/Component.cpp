/*
 * Forwards questions about name, tag and transform to the owning object, so these calls need an
 * owner.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

Transform& Component::transform() const {
    return owner->transform();
}
const std::string& Component::name() const {
    return owner->name();
}
const std::string& Component::tag() const {
    return owner->tag();
}
bool Component::CompareTag(std::string_view value) const {
    return owner->CompareTag(value);
}

// Also works without an owner, printing "?" for the name, so an unattached component can be
// logged.
std::string Component::LogName() const {
    return GetType().name + " on '" + (owner ? owner->name() : std::string("?")) + "'";
}

void Component::SendMessage(std::string_view operation) const {
    owner->SendMessage(operation);
}
