#pragma once
#include <optional>
#include <string_view>

// The ad SDK's consent status; Unknown until consent information was updated once.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

// "Unknown", "NotRequired", "Required" or "Obtained".
const char* ConsentStatusName(ConsentStatus status);
// The status of that name; nothing for any other text.
std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name);
