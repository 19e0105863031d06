#include "engine/sdl/VideoRendererChoice.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include <array>
#include <chrono>

#if defined(__linux__) && !defined(__ANDROID__)
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#define ZARNELO_GL_PROBE 1
#endif

namespace engine::sdl {

bool IsSoftwareRasteriser(std::string_view glRenderer) {
    // Mesa's names for its CPU drivers; "LLVM" alone also appears in the names of real GPUs
    // (AMD's shader compiler), so only these whole names count.
    for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

std::string RenderDriverFor(bool gpuDevice, const std::optional<std::string>& glRenderer) {
    if (!gpuDevice) return "software";
    if (!glRenderer) return "opengl";
    return glRenderer->empty() || IsSoftwareRasteriser(*glRenderer) ? "software" : "opengl";
}

std::string RenderDriverChoice::Driver() {
    return RenderDriverFor(gpuDevice, Answer());
}

#ifdef ZARNELO_GL_PROBE

namespace {

// The device nodes a GL driver draws on the GPU through: Mesa's and NVIDIA's, and WSL's.
bool GpuDeviceVisible() {
    std::error_code ignored;
    for (const char* node : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"})
        if (std::filesystem::exists(node, ignored)) return true;
    return false;
}

// In the child: the GL_RENDERER string of a context on a window that is never shown.
std::string GLRendererHere() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

} // namespace

RenderDriverChoice::RenderDriverChoice() {
    gpuDevice = GpuDeviceVisible();
    if (!gpuDevice) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child leaves at once, without running the parent's exit handlers or flushing its
        // buffers, and without tidying up: the system takes its X connection and GL driver back.
        close(ends[0]);
        const std::string name = GLRendererHere();
        const ssize_t written = write(ends[1], name.data(), name.size());
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    close(ends[1]);
    if (pid < 0) {
        close(ends[0]);
        return;
    }
    pipe = ends[0];
    child = pid;
}

RenderDriverChoice::~RenderDriverChoice() {
    if (pipe >= 0) End(false); // nobody waits for the answer any more
}

std::optional<std::string> RenderDriverChoice::Answer() {
    if (pipe < 0) return std::nullopt;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(MAX_WAIT_MS);
    std::string answer;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{pipe, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) break;
        std::array<char, 256> chunk;
        const ssize_t got = read(pipe, chunk.data(), chunk.size());
        if (got == 0) return End(true) ? answer : std::string();
        if (got < 0) break;
        answer.append(chunk.data(), static_cast<size_t>(got));
    }
    End(false);
    return std::string();
}

bool RenderDriverChoice::End(bool answered) {
    close(pipe);
    pipe = -1;
    if (!answered) kill(child, SIGKILL);
    int status = 0;
    const bool exited = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    child = -1;
    return answered && exited;
}

#else

// Elsewhere GL is the system's own and draws on the GPU: nobody asks.
RenderDriverChoice::RenderDriverChoice() = default;
RenderDriverChoice::~RenderDriverChoice() = default;

std::optional<std::string> RenderDriverChoice::Answer() {
    return std::nullopt;
}

#endif

} // namespace engine::sdl
