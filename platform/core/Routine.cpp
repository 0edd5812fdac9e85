#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

// Free lists of fixed-size blocks carved from large chunks, one list per 32-byte size
// class, so frames of one routine type sit back to back. Routines are created and
// destroyed on the game thread only.
class FramePool {
public:
    static constexpr std::size_t kGranule = 32;
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kBlocksPerChunk = 256;

    static bool Fits(std::size_t size) { return size <= kLargest; }
    void* Take(std::size_t size) {
        SizeClass& list = classes[ClassOf(size)];
        if (!list.free) Grow(list, BlockSize(size));
        Node* node = list.free;
        list.free = node->next;
        return node;
    }
    void Give(void* block, std::size_t size) {
        SizeClass& list = classes[ClassOf(size)];
        Node* node = static_cast<Node*>(block);
        node->next = list.free;
        list.free = node;
    }

private:
    struct Node {
        Node* next;
    };
    struct SizeClass {
        Node* free = nullptr;
    };
    static std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule; }
    static std::size_t BlockSize(std::size_t size) { return ClassOf(size) * kGranule; }
    void Grow(SizeClass& list, std::size_t block) {
        // Chunks live as long as the process: a routine ended by a static's destructor
        // still has somewhere to return its frame.
        std::byte* base = new std::byte[block * kBlocksPerChunk];
        for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
            Node* node = reinterpret_cast<Node*>(base + i * block);
            node->next = list.free;
            list.free = node;
        }
    }
    SizeClass classes[kLargest / kGranule + 1];
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolFrames = false;  // let the sanitizer see every frame on its own
#else
constexpr bool kPoolFrames = true;
#endif

// Constant-initialised with no destructor, so a frame's allocation needs no guard check.
constinit FramePool framePool;

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (kPoolFrames && FramePool::Fits(size)) return framePool.Take(size);
    return ::operator new(size);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (kPoolFrames && FramePool::Fits(size)) return framePool.Give(frame, size);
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
