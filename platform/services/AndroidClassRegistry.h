#pragma once
// Android bridge: static Java methods reached by class and method name, emulated here by
// registered handlers. The game's own utility class is registered by default. An unknown
// class or method does nothing and is warned about once.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"

class Engine;

class AndroidClassRegistry : public EngineModule {
public:
    using StaticMethod = std::function<void(const std::vector<std::string>& args)>;
    static constexpr int AnyArgumentCount = -1;

    explicit AndroidClassRegistry(Engine& engine);

    // Emulates `className.methodName` taking `argumentCount` text arguments (or any number).
    void Register(const std::string& className, const std::string& methodName, int argumentCount,
                  StaticMethod method);
    // Runs the emulated method; false (with a warning once) when unknown or misused.
    bool CallStatic(const std::string& className, const std::string& methodName,
                    const std::vector<std::string>& args);
    bool HasClass(const std::string& className) const { return classes.count(className) > 0; }

private:
    struct Method {
        int argumentCount;
        StaticMethod run;
    };

    void WarnOnce(const std::string& key, const std::string& text);
    void RegisterGameUtilities(Engine& engine);

    std::map<std::string, std::map<std::string, Method>> classes;
    std::set<std::string> warned;
};
