#pragma once
// What the frame loop hands to the code that builds the scene: the platform services the game
// keeps for the whole run.

#include <cstdint>

namespace engine {
class AudioDevice;
class TextureSource;
} // namespace engine

namespace engine::device {

class Device;
class FramePacing;

struct Services {
    Device& device;
    FramePacing& framePacing;
    TextureSource& textures;
    AudioDevice& audio; // the sound output; a silent one headless or without a sound device
    uint64_t seed;      // for the shared random generator: given, recorded, or fresh for this run
    bool headless;      // no window and no sound device: choose the silent audio backend
};

} // namespace engine::device
