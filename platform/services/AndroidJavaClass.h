#pragma once
// AndroidJavaClass: a handle on a Java class by name, for calling its static methods
// with text arguments through the Android bridge (AndroidClassRegistry).
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : name(std::move(className)) {}
    const std::string& className() const { return name; }

    // Calls the static method `method` with text arguments; an unknown one does nothing.
    template <class... Args>
    void CallStatic(std::string_view method, const Args&... args) const {
        static_assert((std::is_convertible_v<const Args&, std::string_view> && ...),
                      "AndroidJavaClass::CallStatic takes text arguments");
        CallStaticWith(method, {std::string(std::string_view(args))...});
    }
    void CallStaticWith(std::string_view method, const std::vector<std::string>& args) const;

private:
    std::string name;
};
