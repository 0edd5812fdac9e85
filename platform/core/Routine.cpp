#include "platform/core/Routine.h"

void RoutineFramePool::Grow(SizeClass& list, std::size_t block) {
    // Chunks live as long as the process: a routine ended by a static's destructor still
    // has somewhere to return its frame.
    // Line-aligned, so blocks of a line, or of half or a quarter of one, never straddle two.
    std::byte* base = new (std::align_val_t{64}) std::byte[block * kBlocksPerChunk];
    for (std::size_t i = kBlocksPerChunk; i-- > 0;) {
        Node* node = reinterpret_cast<Node*>(base + i * block);
        node->next = list.free;
        list.free = node;
    }
}
