#pragma once
#include <cstdint>
#include <string>
#include <variant>

// A remote configuration value as set in the defaults or fetched.
using ConfigSetting = std::variant<bool, std::int64_t, double, std::string>;

// Where a value read from the configuration came from.
enum class ConfigValueSource { Static, Default, Remote };

// A value read by key, readable as any type (like the services the game talks to: text
// "true"/"1" reads as true, numbers read from text, a missing key reads as false/0/"").
class ConfigValue {
public:
    ConfigValue() = default;
    ConfigValue(ConfigSetting setting, ConfigValueSource source)
        : setting(std::move(setting)), source(source) {}

    bool BooleanValue() const;
    std::int64_t LongValue() const;
    double DoubleValue() const;
    std::string StringValue() const;
    ConfigValueSource Source() const { return source; }

private:
    ConfigSetting setting = std::string();
    ConfigValueSource source = ConfigValueSource::Static;
};
