#pragma once
#include <cstddef>

namespace engine {

// Where coroutine frames live. Freed frames are kept in lists by size and handed out again, so
// a sequence started in steady play does not touch the heap. Under AddressSanitizer every frame
// comes from the heap, so a frame used after its end is still caught.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size);

} // namespace engine
