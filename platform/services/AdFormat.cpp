/*
 * Maps an ad format to its fixed name; a value outside the enum matches no case and gives
 * "Unknown".
 */
#include "platform/services/AdFormat.h"

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::AppOpen:
            return "AppOpen";
        case AdFormat::Banner:
            return "Banner";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}
