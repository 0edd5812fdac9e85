/*
 * Hands the call to the current engine's registry and drops its result, so the caller is not told
 * when nothing ran.
 */
#include "platform/services/AndroidJavaClass.h"

#include "platform/core/Engine.h"
#include "platform/services/AndroidClassRegistry.h"

void AndroidJavaClass::CallStaticWith(std::string_view method,
                                      const std::vector<std::string>& args) const {
    Engine::Current().Module<AndroidClassRegistry>().CallStatic(name, std::string(method), args);
}
