// The renderer a live window gets: the GL driver's own name decides whether OpenGL would run on
// the processor anyway.

#include "engine/sdl/VideoRendererChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using engine::sdl::RenderDriverFor;

TEST(VideoRendererChoiceTest, CpuRasterisersDrawWithTheSoftwareRendererAndGpusWithOpenGL) {
    const struct {
        const char* glRenderer;
        const char* driver;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "software"},
        {"softpipe", "software"},
        {"Mesa DRI swrast", "software"},
        {"Software Rasterizer", "software"},
        {"", "software"}, // the child found no GL at all
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "opengl"},
        // LLVM in the name is AMD's shader compiler, not a CPU rasteriser.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", "opengl"},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", "opengl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RenderDriverFor(true, std::string(c.glRenderer)), c.driver) << c.glRenderer;
}

TEST(VideoRendererChoiceTest, NoGpuDeviceMeansSoftwareAndNoAnswerKeepsOpenGL) {
    EXPECT_EQ(RenderDriverFor(false, std::nullopt), "software");
    EXPECT_EQ(RenderDriverFor(true, std::nullopt), "opengl");
}
