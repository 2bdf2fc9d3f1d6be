#pragma once

namespace engine {

// Each group has its own volume and mute, under the global volume.
enum class AudioGroup { Music, Effects };

constexpr int AudioGroupCount = 2;

} // namespace engine
