#pragma once
// LoadCached: a content file read once per process and again only when it changes on disk
// (its write time or size), so engines started one after another (a mission's, a test's)
// do not parse the same file again. Callers share the one value, which nobody changes. A
// file that fails to load is not kept: it reports its error on every load. Game thread only.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <system_error>

#include "platform/core/JsonFile.h"

template <class T>
JsonExpected<std::shared_ptr<const T>> LoadCached(
    const std::filesystem::path& file, JsonExpected<T> (*load)(const std::filesystem::path&)) {
    using Shared = std::shared_ptr<const T>;
    struct Entry {
        std::filesystem::file_time_type stamp;
        std::uintmax_t size;
        Shared value;
    };
    static std::map<std::string, Entry> cache;
    std::error_code error;
    const auto stamp = std::filesystem::last_write_time(file, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(file, error);
    const std::string key = file.string();
    if (auto found = cache.find(key); !error && found != cache.end() &&
                                      found->second.stamp == stamp && found->second.size == size)
        return found->second.value;
    JsonExpected<T> loaded = load(file);
    if (!loaded) {
        cache.erase(key);
        return JsonExpected<Shared>::Failure(loaded.Error());
    }
    Shared value = std::make_shared<const T>(*std::move(loaded));
    if (error)
        cache.erase(key);
    else
        cache.insert_or_assign(key, Entry{stamp, size, value});
    return value;
}
