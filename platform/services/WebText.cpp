/*
 * Forwards downloads to the current engine's WebTextService.
 */
#include "platform/services/WebText.h"

#include "platform/core/Engine.h"
#include "platform/services/WebTextService.h"

void WebText::Get(const std::string& url, std::function<void(const WebTextResult&)> done) {
    Engine::Current().Module<WebTextService>().Get(url, std::move(done));
}

std::shared_ptr<const WebTextRequest> WebText::Send(const std::string& url) {
    auto request = std::make_shared<WebTextRequest>(url);
    // The callback shares ownership of the request, so it can complete even if the caller drops
    // its pointer.
    Get(url, [request](const WebTextResult& result) { request->Complete(result); });
    return request;
}
