/*
 * Collects replies from the source in a mutex-guarded inbox, from whatever thread they come, and
 * hands them out in DeliverCallbacks.
 */
#include "platform/services/WebTextService.h"

#include <stdexcept>

#include "platform/services/ServiceCallback.h"
#include "platform/services/SimulatedWebText.h"

WebTextService::WebTextService() : source(std::make_unique<SimulatedWebText>()) {}

// The source goes first so no thread of it can reach the inbox afterwards.
WebTextService::~WebTextService() {
    source.reset();
}

void WebTextService::Get(const std::string& url, Callback done) {
    int sentWith = generation;
    source->Start(url, [this, url, sentWith, done = std::move(done)](WebTextResult result) {
        std::lock_guard lock(inboxMutex);
        // A request sent at generation 0 is dropped here once SetSource has raised the count to 1.
        if (sentWith != generation) return;
        inbox.push_back({url, std::move(result), done});
    });
}

void WebTextService::DeliverCallbacks() {
    // Ticking first lets replies due this frame join the batch below.
    source->Tick();
    std::vector<Arrived> batch;
    {
        std::lock_guard lock(inboxMutex);
        // Swapping frees the lock before callbacks run; one may call Get, whose source may reply
        // at once and need the mutex.
        batch.swap(inbox);
    }
    for (Arrived& reply : batch)
        ServiceCallback::Run("WebText reply for " + reply.url, [&] { reply.done(reply.result); });
}

void WebTextService::SetSource(std::unique_ptr<WebTextSource> replacement) {
    if (!replacement) return;
    // Done before locking: the old source stops its threads as it is destroyed, and one may be
    // waiting for inboxMutex.
    source = std::move(replacement);
    std::lock_guard lock(inboxMutex);
    ++generation;
    inbox.clear();
}

SimulatedWebText& WebTextService::Simulation() {
    auto* simulated = dynamic_cast<SimulatedWebText*>(source.get());
    if (!simulated)
        throw std::logic_error("WebTextService: the installed source is not the simulation");
    return *simulated;
}
