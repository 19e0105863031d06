#pragma once
// Which of SDL's renderers a live window draws with. OpenGL on a GPU costs the processor next to
// nothing; but where the GL driver is itself a rasteriser on the CPU (Mesa's llvmpipe, softpipe or
// swrast: a machine without a GPU, or a virtual X server), SDL's software renderer with the game's
// damage tracking costs less: it starts sooner, keeps about 85 MB less (no GL driver, no LLVM), and
// sends only the changed regions to the window instead of the whole screen at every present. So
// where a GPU device is visible the GL driver is asked for its name first, in a short-lived child
// process, so that the game's own process never loads a GL driver it will not draw with; where
// none is, GL could only run on the CPU and nobody needs to ask. SDL_RENDER_DRIVER in the
// environment still chooses.

#include <optional>
#include <string>
#include <string_view>

namespace engine::sdl {

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool IsSoftwareRasteriser(std::string_view glRenderer);

// The renderer for a live window: "software" without a GPU device, or where the GL driver is a CPU
// rasteriser or there is no GL (an empty name); "opengl" on a GPU, and when nobody could ask
// (no name at all).
std::string RenderDriverFor(bool gpuDevice, const std::optional<std::string>& glRenderer);

// Starts asking (where it must) when made: make it before SDL's video starts in this process, and
// read Driver() before the window is made, so that the two processes start their video side by
// side. The child uses SDL's video hints as they are when it is made.
class RenderDriverChoice {
public:
    RenderDriverChoice();
    ~RenderDriverChoice();
    RenderDriverChoice(const RenderDriverChoice&) = delete;
    RenderDriverChoice& operator=(const RenderDriverChoice&) = delete;

    // A child that has not answered within MAX_WAIT_MS is ended, and counts as no GL.
    std::string Driver();

    static constexpr int MAX_WAIT_MS = 4000;

private:
    // The child's GL_RENDERER string: empty when it had no GL or failed; nothing when no child runs.
    std::optional<std::string> Answer();
    // Closes the pipe and reaps the child, ending it first unless it answered; true when it
    // answered in full and exited well.
    bool End(bool answered);

    bool gpuDevice = true;
    int pipe = -1;
    int child = -1;
};

} // namespace engine::sdl
