/*
 * Types are looked up by name here, and operations run by name on an object. The call goes from
 * the object's own TypeInfo to the bound function, which converts the arguments and uses the
 * report helpers when they do not fit.
 */
#include "platform/core/TypeInfo.h"

#include <map>

#include "platform/core/Log.h"

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& Registry() {
    // Created on first use, so a type can be added even while other files' statics are being
    // initialised.
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view op) const {
    auto found = operations.find(op);
    return found == operations.end() ? nullptr : &found->second;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    auto found = fields.find(field);
    return found == fields.end() ? nullptr : &found->second;
}

void TypeRegistry::Add(const TypeInfo& type) {
    // Keeps the address, so the TypeInfo must outlive the registry's use; a repeated name replaces
    // the earlier entry.
    Registry()[type.name] = &type;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

bool CallOperation(Object& target, std::string_view operation, std::span<const Value> args) {
    const OperationInfo* op = target.GetType().FindOperation(operation);
    if (!op) {
        Log::Error("The operation '" + std::string(operation) + "' is not bound on " +
                   target.LogName());
        return false;
    }
    // True means the operation ran; whatever the bound method itself returns is dropped.
    return op->call(target, args);
}

namespace typeinfo_detail {

bool ReportArity(Object& target, std::string_view op, size_t expected, size_t given) {
    Log::Error("The operation '" + std::string(op) + "' of " + target.LogName() + " takes " +
               std::to_string(expected) + " argument(s), " + std::to_string(given) + " given");
    return false;
}

// Returns false so that CallWith can chain it after a failed conversion; the zero-based index is
// logged from 1.
bool ReportArgument(Object& target, std::string_view op, size_t index, const Value& given) {
    Log::Error("The operation '" + std::string(op) + "' of " + target.LogName() + ": argument " +
               std::to_string(index + 1) + " does not fit (" + ValueKindName(given) + " " +
               ValueToString(given) + ")");
    return false;
}

}  // namespace typeinfo_detail
