#pragma once
#include <filesystem>

#include "platform/services/ConsentStatus.h"

// The simulated ad SDK's consent status kept between launches in one small text file.
// An empty path keeps nothing on disk.
class ConsentRecordFile {
public:
    explicit ConsentRecordFile(std::filesystem::path file) : path(std::move(file)) {}
    // The stored status; Unknown when missing, and (with a warning) when damaged.
    ConsentStatus Load() const;
    void Save(ConsentStatus status) const;

private:
    std::filesystem::path path;
};
