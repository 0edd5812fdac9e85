/*
 * Formats a response's id and adapter as one line of text.
 */
#include "platform/services/ResponseInfo.h"

std::string ResponseInfo::ToString() const {
    return "{ \"ResponseId\": \"" + responseId + "\", \"Adapter\": \"" + adapter + "\" }";
}
