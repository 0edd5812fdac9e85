/*
 * Joins an ad error's code and message into one string.
 */
#include "platform/services/AdError.h"

std::string AdError::ToString() const {
    return "Code: " + std::to_string(code) + ", Message: " + message;
}
