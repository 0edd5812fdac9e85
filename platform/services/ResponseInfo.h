#pragma once
#include <string>

// What the SDK tells about the response that delivered an ad.
class ResponseInfo {
public:
    ResponseInfo(std::string responseId, std::string adapter)
        : responseId(std::move(responseId)), adapter(std::move(adapter)) {}
    const std::string& GetResponseId() const { return responseId; }
    const std::string& GetMediationAdapterClassName() const { return adapter; }
    // { "ResponseId": "...", "Adapter": "..." }
    std::string ToString() const;

private:
    std::string responseId;
    std::string adapter;
};
