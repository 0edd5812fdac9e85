/*
 * Turns a Value into text for messages, once as the name of its kind and once as its content.
 */
#include "platform/core/Value.h"

#include <sstream>

#include "platform/core/Object.h"

const char* ValueKindName(const Value& value) {
    // Indexed by the variant's alternative number, so the order here must match the alternatives
    // in Value.
    static const char* const names[] = {"nothing", "int", "float", "bool", "text", "object"};
    return names[value.index()];
}

std::string ValueToString(const Value& value) {
    struct Printer {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const {
            std::ostringstream out;
            // Stream formatting drops trailing zeros: 0.5 prints as "0.5", where std::to_string
            // would give "0.500000".
            out << v;
            return out.str();
        }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Ref<Object>& v) const {
            return v ? v->LogName() : std::string("null");
        }
    };
    return std::visit(Printer{}, value);
}
