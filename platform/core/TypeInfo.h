#pragma once
// TypeInfo: what the engine knows of a component type by name: its class name, its
// execution order, its named operations (for buttons, Invoke, SendMessage, event lists
// and scripts) and its named fields (for tools and scripts). A type declares itself
// with COMPONENT(Name) and fills its TypeInfo in `static void Describe(TypeBuilder<Name>&)`.
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Value.h"

struct OperationInfo {
    int arity = 0;
    // Runs the operation; returns false (after logging why) when the arguments do not fit.
    std::function<bool(Object&, std::span<const Value>)> call;
};

struct FieldInfo {
    bool isList = false;
    std::function<std::vector<Value>(const Object&)> read;
    std::function<Value()> readStatic;  // class-level fields only: needs no object
};

struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    std::map<std::string, OperationInfo, std::less<>> operations;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::vector<std::string> fieldOrder;  // field names in the order they were described

    const OperationInfo* FindOperation(std::string_view op) const;
    const FieldInfo* FindField(std::string_view field) const;
};

// Every type described so far, by class name.
class TypeRegistry {
public:
    static void Add(const TypeInfo& type);
    static const TypeInfo* Find(std::string_view name);
};

// Runs `operation` on `target` with `args`; logs an error naming both and returns false
// when the operation is unknown or the arguments do not fit.
bool CallOperation(Object& target, std::string_view operation, std::span<const Value> args = {});

namespace typeinfo_detail {

template <class A>
using Plain = std::remove_cvref_t<A>;

template <class A>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};

// Converts a Value to a parameter of type A; false when it does not fit.
template <class A>
bool Convert(const Value& value, Plain<A>& out) {
    using P = Plain<A>;
    if constexpr (std::is_same_v<P, int>) {
        if (auto* i = std::get_if<int>(&value)) return out = *i, true;
        if (auto* b = std::get_if<bool>(&value)) return out = *b ? 1 : 0, true;
        return false;
    } else if constexpr (std::is_same_v<P, float>) {
        if (auto* f = std::get_if<float>(&value)) return out = *f, true;
        if (auto* i = std::get_if<int>(&value)) return out = static_cast<float>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<P, bool>) {
        if (auto* b = std::get_if<bool>(&value)) return out = *b, true;
        if (auto* i = std::get_if<int>(&value)) return out = *i != 0, true;
        return false;
    } else if constexpr (std::is_same_v<P, std::string>) {
        if (auto* s = std::get_if<std::string>(&value)) return out = *s, true;
        return false;
    } else if constexpr (IsRef<P>::value) {
        if (std::holds_alternative<std::monostate>(value)) return out = nullptr, true;
        if (auto* r = std::get_if<Ref<Object>>(&value)) {
            out = r->template As<typename P::element_type>();
            return static_cast<bool>(out) || !*r;
        }
        return false;
    } else {
        static_assert(sizeof(P) == 0, "bound operations take int, float, bool, string or Ref");
    }
}

template <class A>
Value ToValue(const A& v) {
    if constexpr (IsRef<A>::value) {
        return Ref<Object>(v.Get());
    } else if constexpr (std::is_enum_v<A>) {
        return static_cast<int>(v);
    } else if constexpr (std::is_same_v<A, double>) {
        return static_cast<float>(v);
    } else {
        return Value(v);
    }
}

bool ReportArity(Object& target, std::string_view op, size_t expected, size_t given);
bool ReportArgument(Object& target, std::string_view op, size_t index, const Value& given);

}  // namespace typeinfo_detail

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // Lower orders run first in every phase; ties keep scene order.
    TypeBuilder& Order(int order) {
        info.executionOrder = order;
        return *this;
    }

    // Binds a member function under a name; it takes 0 to 4 arguments.
    template <class C, class R, class... Args>
    TypeBuilder& Op(std::string name, R (C::*method)(Args...)) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(sizeof...(Args) <= 4, "bound operations take at most four arguments");
        std::string opName = name;
        info.operations[std::move(name)] = OperationInfo{
            static_cast<int>(sizeof...(Args)),
            [method, opName](Object& target, std::span<const Value> args) {
                return CallWith<C, R, Args...>(static_cast<T&>(target), opName, method, args,
                                               std::index_sequence_for<Args...>{});
            }};
        return *this;
    }

    // Names a member so tools and scripts can read it (a Ref, a list of Refs, or a value).
    template <class C, class M>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo field;
        if constexpr (requires(const M& m) {
                          m.begin();
                          m.size();
                      } &&
                      !std::is_same_v<M, std::string>) {
            field.isList = true;
            field.read = [member](const Object& o) {
                std::vector<Value> out;
                for (const auto& item : static_cast<const T&>(o).*member)
                    out.push_back(typeinfo_detail::ToValue(item));
                return out;
            };
        } else {
            field.read = [member](const Object& o) {
                return std::vector<Value>{
                    typeinfo_detail::ToValue(static_cast<const T&>(o).*member)};
            };
        }
        AddField(std::move(name), std::move(field));
        return *this;
    }

    // A class-level value, read through the same table.
    template <class M>
    TypeBuilder& StaticField(std::string name, M* variable) {
        AddField(std::move(name),
                 FieldInfo{false,
                           [variable](const Object&) {
                               return std::vector<Value>{typeinfo_detail::ToValue(*variable)};
                           },
                           [variable] { return typeinfo_detail::ToValue(*variable); }});
        return *this;
    }

    // Copies the operations and fields of a described base type.
    template <class Base>
    TypeBuilder& Inherit();

private:
    void AddField(std::string name, FieldInfo field) {
        if (!info.fields.count(name)) info.fieldOrder.push_back(name);
        info.fields[std::move(name)] = std::move(field);
    }

    template <class C, class R, class... Args, size_t... I>
    static bool CallWith(T& target, const std::string& op, R (C::*method)(Args...),
                         std::span<const Value> args, std::index_sequence<I...>) {
        if (args.size() != sizeof...(Args))
            return typeinfo_detail::ReportArity(target, op, sizeof...(Args), args.size());
        std::tuple<typeinfo_detail::Plain<Args>...> converted;
        bool ok = true;
        ((ok = ok && (typeinfo_detail::Convert<Args>(args[I], std::get<I>(converted)) ||
                      typeinfo_detail::ReportArgument(target, op, I, args[I]))),
         ...);
        if (!ok) return false;
        (target.*method)(std::get<I>(converted)...);
        return true;
    }

    TypeInfo& info;
};

// The description of T, built once on first use.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo& info = []() -> const TypeInfo& {
        static TypeInfo built;
        built.name = std::string(T::kTypeName);
        TypeBuilder<T> builder(built);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        TypeRegistry::Add(built);
        return built;
    }();
    return info;
}

template <class T>
template <class Base>
TypeBuilder<T>& TypeBuilder<T>::Inherit() {
    const TypeInfo& base = TypeOf<Base>();
    for (const auto& [name, op] : base.operations) info.operations.try_emplace(name, op);
    for (const std::string& name : base.fieldOrder)
        if (!info.fields.count(name)) AddField(name, base.fields.at(name));
    return *this;
}

// Declares a component type: its name for tools and its TypeInfo.
#define COMPONENT(T)                                  \
public:                                               \
    static constexpr std::string_view kTypeName = #T; \
    const TypeInfo& GetType() const override {        \
        return TypeOf<T>();                           \
    }                                                 \
                                                      \
private:
