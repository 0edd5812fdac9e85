#include "platform/core/Routine.h"

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// A free list of fixed-size blocks carved from large chunks. Routines are created and
// destroyed on the game thread only.
class FramePool {
public:
    static constexpr std::size_t kBlock = 256;
    static constexpr std::size_t kBlocksPerChunk = 256;

    void* Take() {
        if (!freeList) Grow();
        Node* node = freeList;
        freeList = node->next;
        return node;
    }
    void Give(void* block) {
        Node* node = static_cast<Node*>(block);
        node->next = freeList;
        freeList = node;
    }

private:
    struct Node {
        Node* next;
    };
    void Grow() {
        chunks.push_back(std::make_unique<std::byte[]>(kBlock * kBlocksPerChunk));
        std::byte* base = chunks.back().get();
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) Give(base + i * kBlock);
    }
    Node* freeList = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame on its own
#else
constexpr bool kPoolFrames = true;
#endif

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (kPoolFrames && size <= FramePool::kBlock) return Pool().Take();
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (kPoolFrames && size <= FramePool::kBlock) return Pool().Give(frame);
    ::operator delete(frame);
}

void Routine::promise_type::unhandled_exception() {
    if (root != this) {
        error = std::current_exception();  // the awaiting routine rethrows it
        return;
    }
    Engine* engine = Engine::TryCurrent();
    if (!engine || !owner) return;
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        engine->ReportHookError(*owner, "a routine", e.what());
    } catch (...) {
        engine->ReportHookError(*owner, "a routine", "unknown error");
    }
}

RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter{WaitKind::GameSeconds, Time::timeAsDouble() + seconds};
}

RoutineAwaiter WaitRealSeconds(float seconds) {
    return RoutineAwaiter{WaitKind::RealSeconds, Time::unscaledTimeAsDouble() + seconds};
}

ConditionAwaiter WaitUntil(std::function<bool()> predicate) {
    return ConditionAwaiter{std::move(predicate)};
}
