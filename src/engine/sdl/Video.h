#pragma once
// Video: the window (or, headless, a hidden one on SDL's dummy driver), its renderer and the
// textures that live on it. Draw replays a DrawList with one geometry call per command, turning
// the game's y-up screen into SDL's y-down pixels and masks into clip rectangles.
//
// The picture of the screen stays from frame to frame (SDL's software renderer: the window's
// surface; the others: a target texture), and Draw redraws only the regions DrawDamage finds
// changed; Present then shows the picture (the software renderer sends only those regions to the
// window). ZARNELO_SHOW_REDRAW=1 in the environment tints every redrawn region, a new colour each
// frame, to see what is drawn.
//
// On the software renderer, rectangles and textured triangles are drawn here as SDL would draw
// them, pixel for pixel, only faster (SoftwareDrawing.h); ZARNELO_SDL_TRIANGLES=1 leaves them all
// to SDL, to compare against.
//
// A live window draws through OpenGL on a GPU, and with SDL's software renderer where the GL driver
// would rasterise on the CPU itself (VideoRendererChoice.h); headless frames always use the software
// renderer, whose output is the same on every machine. SDL_RENDER_DRIVER in the environment
// chooses the renderer of a live window, e.g. "software" for golden pictures under Xvfb.

#include "engine/core/Math.h"
#include "engine/device/PixelImage.h"
#include "engine/device/WindowPlace.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/TextureSource.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

struct SDL_Rect;
struct SDL_Texture;

namespace engine::sdl {

class SdlTextures;

struct VideoOptions {
    std::string title;
    int width = 540, height = 960; // window coordinates; headless, pixels
    bool fullscreen = false;
    bool headless = false;
    std::filesystem::path assetsRoot;
    std::filesystem::path iconFile; // PNG; none: the system's icon
    // Where the last run left the window: its size and full-screen state are taken, and its
    // position too while that lies on one of the displays (else the window opens centred).
    std::optional<device::WindowPlace> place = std::nullopt;
};

class Video {
public:
    // The default window: portrait, small enough for most desktops.
    static constexpr int DEFAULT_WIDTH = 540, DEFAULT_HEIGHT = 960;

    // Starts SDL's video and opens the window. Nothing, with `error` saying what to do, when there
    // is no display or no renderer.
    static std::unique_ptr<Video> Open(const VideoOptions& options, std::string& error);
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    // What the game lays out on: drawable pixels, never less than 1 x 1.
    Vec2 ScreenSize() const;
    // The window in the coordinates of pointer events (fewer than its pixels on a dense display).
    Vec2 WindowSize() const;
    uint32_t WindowId() const;
    // Refreshes per second of the window's display; 0 when it does not say.
    float RefreshRate() const;
    // The name of the renderer in use ("opengl", "software", ...).
    std::string RendererName() const;

    SdlTextures& Textures() { return *textures; }

    void SetVSync(bool on);
    // The window's size in window coordinates, as a replay asks for it.
    void SetWindowSize(int width, int height);
    // Full screen on the window's display at the desktop's own mode (no mode switch), or back to
    // the window; false when the system refused.
    bool SetFullscreen(bool on);
    // Where the window stands now; while it fills the screen, the place it goes back to.
    device::WindowPlace Place() const;
    // To be called when the window moved or changed its size: remembers where it stands while it
    // does not fill the screen.
    void NoteWindowPlace();

    // Redraws the regions where the list changed the picture of the screen; false, with nothing
    // drawn, when the picture already shows it.
    bool Draw(const DrawList& list);
    // The next Draw redraws the whole screen: its picture was lost, or the window needs all of it.
    void Invalidate();
    // The share of the screen's pixels the last Draw redrew, 0..1.
    float RedrawnShare() const;
    // The picture of the screen.
    device::PixelImage ReadPixels() const;
    void Present();

private:
    struct Sdl;
    explicit Video(std::unique_ptr<Sdl> sdl_);
    // Makes the picture of the screen the render target; false when there is none to keep.
    bool UsePicture(PixelSize size);
    void DrawRegion(const DrawList& list, const SDL_Rect& region);
    // One command's triangles (indices into the frame's vertices; rebased in place).
    void DrawTriangles(SDL_Texture* texture, std::vector<uint32_t>& indices);
    // The software renderer's way with one command's triangles (no texture: plain), within `clip`.
    void DrawSoftware(SDL_Texture* texture, const std::vector<uint32_t>& indices, const SDL_Rect& clip);

    std::unique_ptr<Sdl> sdl;
    std::unique_ptr<SdlTextures> textures;
};

} // namespace engine::sdl
