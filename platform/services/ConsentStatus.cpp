/*
 * Maps each consent status to its name and back, with the switch as the one place for the
 * spellings. ConsentRecordFile stores these names, so changing one makes records already on disk
 * read as damaged.
 */
#include "platform/services/ConsentStatus.h"

#include <array>

// ConsentStatusFromName searches this list alone: a status left out could be saved but not read
// back.
static constexpr std::array<ConsentStatus, 4> kAllStatuses = {
    ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
    ConsentStatus::Obtained};

const char* ConsentStatusName(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::NotRequired:
            return "NotRequired";
        case ConsentStatus::Required:
            return "Required";
        case ConsentStatus::Obtained:
            return "Obtained";
    }
    return "Unknown";
}

std::optional<ConsentStatus> ConsentStatusFromName(std::string_view name) {
    for (ConsentStatus status : kAllStatuses)
        if (name == ConsentStatusName(status)) return status;
    return std::nullopt;
}
