/*
 * Emulates static Java calls with a map from class name to method name to handler. The constructor
 * registers the game's utility class, and CallStatic then checks class, method and argument count
 * in that order before it runs the handler. A failed check returns false and warns once per
 * distinct key.
 */
#include "platform/services/AndroidClassRegistry.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/NativeUtilsEmulator.h"

AndroidClassRegistry::AndroidClassRegistry(Engine& engine) {
    RegisterGameUtilities(engine);
}

void AndroidClassRegistry::Register(const std::string& className, const std::string& methodName,
                                    int argumentCount, StaticMethod method) {
    // Registering the same class and method again replaces the handler, so a name cannot be
    // overloaded by argument count.
    classes[className][methodName] = Method{argumentCount, std::move(method)};
}

bool AndroidClassRegistry::CallStatic(const std::string& className, const std::string& methodName,
                                      const std::vector<std::string>& args) {
    auto foundClass = classes.find(className);
    if (foundClass == classes.end()) {
        WarnOnce(className, "AndroidJavaClass: no class \"" + className +
                                "\" on this device; calls do nothing");
        return false;
    }
    std::string qualified = className + "." + methodName;
    auto foundMethod = foundClass->second.find(methodName);
    if (foundMethod == foundClass->second.end()) {
        WarnOnce(qualified, "AndroidJavaClass: no static method \"" + methodName + "\" in \"" +
                                className + "\"; calls do nothing");
        return false;
    }
    const Method& method = foundMethod->second;
    // The any-count marker is -1 and must be tested before the cast, since as a size_t it would be
    // a huge number that matches no call.
    if (method.argumentCount != AnyArgumentCount &&
        static_cast<size_t>(method.argumentCount) != args.size()) {
        // The count is part of the key, so calling with 2 and later with 3 arguments warns once
        // for each.
        WarnOnce(qualified + "/" + std::to_string(args.size()),
                 "AndroidJavaClass: " + qualified + " takes " +
                     std::to_string(method.argumentCount) + " text argument(s), got " +
                     std::to_string(args.size()) + "; call ignored");
        return false;
    }
    method.run(args);
    return true;
}

void AndroidClassRegistry::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports whether the key was new, so a repeated key stays silent.
    if (warned.insert(key).second) Log::Warning(text);
}

void AndroidClassRegistry::RegisterGameUtilities(Engine& engine) {
    const std::string utils = NativeUtilsEmulator::className;
    // The module is looked up when the handler runs, not at registration. The engine is held by
    // reference and must still exist then.
    Register(utils, "showExitDialog", 0, [&engine](const std::vector<std::string>&) {
        engine.Module<NativeUtilsEmulator>().ShowExitDialog();
    });
    Register(utils, "showToast", 1, [&engine](const std::vector<std::string>& args) {
        // CallStatic has already checked for exactly one argument, so args[0] exists.
        engine.Module<NativeUtilsEmulator>().ShowToast(args[0]);
    });
}
