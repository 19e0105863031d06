#include "engine/sdl/Video.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/sdl/ImageFile.h"
#include "engine/sdl/ScreenSpace.h"
#include "engine/sdl/SdlTextures.h"
#include "engine/sdl/SoftwareDrawing.h"
#include "engine/sdl/VideoRendererChoice.h"
#include "engine/ui/DrawDamage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

namespace engine::sdl {

struct Video::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Vertex> vertices;   // the draw list's, y flipped, reused every frame
    bool software = false;              // SDL's software renderer, whose large triangles are split
    bool targets = false;               // the renderer draws into textures
    std::vector<uint32_t> splitIndices; // one command's triangles once split, reused every frame
    std::vector<uint32_t> rectIndices;  // one command's triangles in one region, reused every frame
    std::vector<uint32_t> sdlIndices;   // those of them SDL draws by itself, reused every frame

    DrawDamage damage;
    // The picture of the screen where the renderer keeps none of its own (the software renderer
    // keeps the window's surface).
    SDL_Texture* picture = nullptr;
    PixelSize pictureSize;
    std::vector<SDL_Rect> redrawn; // since the last Present
    bool tintRedrawn = false;      // ZARNELO_SHOW_REDRAW
    bool sdlTriangles = false;     // ZARNELO_SDL_TRIANGLES
    uint32_t drawnFrames = 0;      // picks the tint
    float redrawnShare = 0;        // of the screen's pixels, by the last Draw
    // The window's last place while it did not fill the screen, where leaving full screen takes it.
    device::WindowPlace windowed;

    ~Sdl() {
        if (picture) SDL_DestroyTexture(picture);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

const char* const HEADLESS_HINT =
    "To run without a window, use --headless --frames N, and --screenshot FILE.png to see the last frame.";

std::string DisplayName() {
    const char* display = SDL_getenv("DISPLAY");
    return display && *display ? display : "";
}

// SDL falls back on its offscreen driver when there is no display, and then nobody sees the
// window: better to say what to do.
bool DisplayMissing(std::string& error) {
#if defined(__linux__) && !defined(__ANDROID__)
    const auto set = [](const char* name) {
        const char* value = SDL_getenv(name);
        return value && *value;
    };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = Format("There is no display to open a window on (DISPLAY is not set). {0}", HEADLESS_HINT);
        return true;
    }
#endif
    (void)error;
    return false;
}

// A display that is named but cannot be reached makes SDL fall back on a driver without a screen
// as well, unless somebody chose that driver on purpose.
bool DisplayUnreachable(std::string& error) {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((chosen && *chosen) || (driver != "offscreen" && driver != "dummy")) return false;
    error = Format("Cannot reach the display {0}. {1}", DisplayName(), HEADLESS_HINT);
    return true;
}

// libX11 reads the locale's whole compose table (11-17 ms for C.UTF-8, measured) when SDL opens its
// input method while the video starts. The game takes keys, never composed text, so SDL starts
// with an empty table; anybody's own XCOMPOSEFILE stays theirs. Unset once SDL has started, so
// that a browser opened for a link still composes as its user set up.
class EmptyComposeTable {
public:
    EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
        const char* own = SDL_getenv("XCOMPOSEFILE");
        set = !(own && *own) && SDL_setenv("XCOMPOSEFILE", "/dev/null", 1) == 0;
#endif
    }
    ~EmptyComposeTable() {
#if defined(__linux__) && !defined(__ANDROID__)
        if (set) unsetenv("XCOMPOSEFILE");
#endif
    }
    EmptyComposeTable(const EmptyComposeTable&) = delete;
    EmptyComposeTable& operator=(const EmptyComposeTable&) = delete;

private:
    [[maybe_unused]] bool set = false; // only X11 platforms read a compose table
};

// A missing or broken icon leaves the system's: worth a warning, never the end of the run.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& file) {
    std::string error;
    SDL_Surface* icon = LoadPictureSurface(file, error);
    if (!icon) {
        Log::Warning(Format("Cannot load the window icon {0}: {1}", file.string(), error));
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

std::vector<device::ScreenArea> DisplayAreas() {
    std::vector<device::ScreenArea> areas;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
        if (SDL_Rect bounds; SDL_GetDisplayBounds(i, &bounds) == 0)
            areas.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
    return areas;
}

// Where a live window opens: the kept place when its display is still there, else centred at
// the asked size.
device::WindowPlace OpeningPlace(const VideoOptions& options) {
    device::WindowPlace place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(options.width, 1),
                              std::max(options.height, 1), options.fullscreen};
    if (!options.place || options.headless) return place;
    place.width = options.place->width;
    place.height = options.place->height;
    place.fullScreen = options.place->fullScreen;
    if (device::IsOnAScreen(*options.place, DisplayAreas())) {
        place.x = options.place->x;
        place.y = options.place->y;
    } else {
        Log::Warning(Format("The window's place kept from the last run ({0}, {1}) lies on no screen now: "
                            "it opens in the middle of the screen.",
                            options.place->x, options.place->y));
    }
    return place;
}

// 0..1, and 0 for what is no number.
float UnitInterval(float value) {
    return value >= 0 ? std::min(value, 1.0f) : 0.0f;
}

Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::clamp(channel, 0.0f, 1.0f) * 255 + 0.5f);
}

// SDL 2.26's software renderer tears a textured triangle along its edge, and may read outside its
// texture, once the texture's longer side times the triangle's doubled area in pixels passes about
// 2^29 (measured: a 735-pixel quad of a 1024-texel texture tears, a 715-pixel one does not). Split
// at half of that.
constexpr double SOFTWARE_TRIANGLE_LIMIT = 1 << 28;
// Halvings of one triangle at most: a whole 4K screen over a 4096-texel texture needs 7; a
// triangle flung far off the screen stays at 4096 pieces, and one with no size (NaN) is left whole.
constexpr int MAX_SPLIT_DEPTH = 12;

// Twice the area of the triangle (a, b, c), in pixels.
double DoubledArea(const std::vector<SDL_Vertex>& vertices, uint32_t a, uint32_t b, uint32_t c) {
    const SDL_FPoint pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    return std::abs(static_cast<double>(pb.x - pa.x) * (pc.y - pa.y) -
                    static_cast<double>(pb.y - pa.y) * (pc.x - pa.x));
}

// Halves the triangle (a, b, c) across its longest side until each piece is small enough for the
// software renderer, adding the midpoints to `vertices` and the pieces to `indices`. Midpoints
// are averages, the same whichever way round an edge is met: two triangles sharing an edge split
// it in the same place.
void AddSplitTriangle(std::vector<SDL_Vertex>& vertices, std::vector<uint32_t>& indices, uint32_t a,
                      uint32_t b, uint32_t c, double areaLimit, int depth = 0) {
    const auto squaredLength = [&](uint32_t from, uint32_t to) {
        const SDL_FPoint p = vertices[from].position, q = vertices[to].position;
        return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y);
    };
    if (!(DoubledArea(vertices, a, b, c) > areaLimit) || depth == MAX_SPLIT_DEPTH) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Turned, winding kept, so that (a, b) is the longest side.
    const float ab = squaredLength(a, b), bc = squaredLength(b, c), ca = squaredLength(c, a);
    if (bc >= ab && bc >= ca)
        std::tie(a, b, c) = std::make_tuple(b, c, a);
    else if (ca >= ab && ca >= bc)
        std::tie(a, b, c) = std::make_tuple(c, a, b);
    const SDL_Vertex &from = vertices[a], &to = vertices[b];
    const auto average = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    const SDL_Vertex middle{
        {(from.position.x + to.position.x) * 0.5f, (from.position.y + to.position.y) * 0.5f},
        {average(from.color.r, to.color.r), average(from.color.g, to.color.g),
         average(from.color.b, to.color.b), average(from.color.a, to.color.a)},
        {(from.tex_coord.x + to.tex_coord.x) * 0.5f, (from.tex_coord.y + to.tex_coord.y) * 0.5f}};
    const auto m = static_cast<uint32_t>(vertices.size());
    vertices.push_back(middle);
    AddSplitTriangle(vertices, indices, a, m, c, areaLimit, depth + 1);
    AddSplitTriangle(vertices, indices, m, b, c, areaLimit, depth + 1);
}

// SDL 2.26's software renderer maps a textured triangle's texels onto its pixels one texel short:
// a quad drawn at its texture's size shows texels 0 .. n-2 over its n pixels, one of them twice,
// and never the last row and column (a 13-pixel "E" reads as "F"). Its copy of a rectangle maps
// them exactly; so two triangles that make a rectangle on whole pixels, of one colour, showing as
// many texels as it has pixels along the screen's axes the right way round, are copied instead.
// (A scaled copy would sample differently inside each redrawn region.)
struct RectangleCopy {
    SDL_Rect source, target; // texels, pixels
    SDL_Color color;
};

std::optional<RectangleCopy> AsRectangle(const std::vector<SDL_Vertex>& vertices, const uint32_t* six,
                                         int textureWidth, int textureHeight) {
    constexpr float WHOLE = 1e-3f; // pixels or texels from a whole number
    const auto whole = [](float value, int& out) {
        out = static_cast<int>(std::lround(value));
        return std::abs(value - static_cast<float>(out)) < WHOLE;
    };
    std::array<uint32_t, 4> corners{};
    size_t count = 0;
    for (int i = 0; i < 6; ++i)
        if (std::find(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count), six[i]) ==
            corners.begin() + static_cast<std::ptrdiff_t>(count)) {
            if (count == 4) return std::nullopt;
            corners[count++] = six[i];
        }
    if (count != 4) return std::nullopt;
    // Screen pixels (y down) and texels of each corner, all whole.
    struct Corner {
        int x, y, u, v;
    };
    std::array<Corner, 4> c{};
    for (size_t i = 0; i < 4; ++i) {
        const SDL_Vertex& vertex = vertices[corners[i]];
        if (std::memcmp(&vertex.color, &vertices[corners[0]].color, sizeof(SDL_Color)) != 0 ||
            !whole(vertex.position.x, c[i].x) || !whole(vertex.position.y, c[i].y) ||
            !whole(vertex.tex_coord.x * static_cast<float>(textureWidth), c[i].u) ||
            !whole(vertex.tex_coord.y * static_cast<float>(textureHeight), c[i].v))
            return std::nullopt;
    }
    const auto [left, right] = std::minmax({c[0].x, c[1].x, c[2].x, c[3].x});
    const auto [top, bottom] = std::minmax({c[0].y, c[1].y, c[2].y, c[3].y});
    if (left == right || top == bottom) return std::nullopt;
    // Each corner of the rectangle once, and the texels of each edge the same along it.
    const Corner* at[2][2] = {};
    for (const Corner& corner : c) {
        if ((corner.x != left && corner.x != right) || (corner.y != top && corner.y != bottom))
            return std::nullopt;
        const Corner*& slot = at[corner.x == right][corner.y == bottom];
        if (slot) return std::nullopt;
        slot = &corner;
    }
    const Corner &topLeft = *at[0][0], &topRight = *at[1][0], &bottomLeft = *at[0][1],
                 &bottomRight = *at[1][1];
    if (topLeft.u != bottomLeft.u || topRight.u != bottomRight.u || topLeft.v != topRight.v ||
        bottomLeft.v != bottomRight.v || topRight.u - topLeft.u != right - left ||
        bottomLeft.v - topLeft.v != bottom - top)
        return std::nullopt;
    // The two triangles share the rectangle's diagonal, so that together they cover it.
    const auto onlyIn = [&](const uint32_t* mine, const uint32_t* theirs) {
        for (int i = 0; i < 3; ++i)
            if (std::find(theirs, theirs + 3, mine[i]) == theirs + 3) return &vertices[mine[i]];
        return static_cast<const SDL_Vertex*>(nullptr);
    };
    const SDL_Vertex *first = onlyIn(six, six + 3), *second = onlyIn(six + 3, six);
    if (!first || !second || first->position.x == second->position.x ||
        first->position.y == second->position.y)
        return std::nullopt;
    return RectangleCopy{{topLeft.u, topLeft.v, topRight.u - topLeft.u, bottomLeft.v - topLeft.v},
                         {left, top, right - left, bottom - top},
                         vertices[corners[0]].color};
}

} // namespace

std::unique_ptr<Video> Video::Open(const VideoOptions& options, std::string& error) {
    if (options.headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    } else {
        if (DisplayMissing(error)) return nullptr;
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
#if defined(__linux__) && !defined(__ANDROID__)
        // An X display and no Wayland one: X or nothing, rather than SDL trying the others and
        // complaining about them.
        const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
        if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
#endif
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    // Without this the software renderer uploads every frame through OpenGL when it can.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1"); // the game's pacing says when to keep the screen on
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // Unless the environment chooses, the GL driver is asked what it is while SDL starts here.
    const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
    std::optional<RenderDriverChoice> choice;
    std::optional<EmptyComposeTable> emptyCompose;
    if (!options.headless) emptyCompose.emplace();
    if (!options.headless && !(chosen && *chosen)) choice.emplace();
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    emptyCompose.reset();
    if (started != 0) {
        error =
            Format("Cannot open the display {0} ({1}). {2}", DisplayName(), SDL_GetError(), HEADLESS_HINT);
        return nullptr;
    }
    auto sdl = std::make_unique<Sdl>();
    if (!options.headless && DisplayUnreachable(error)) return nullptr;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const device::WindowPlace place = OpeningPlace(options);
    if (choice) SDL_SetHint(SDL_HINT_RENDER_DRIVER, choice->Driver().c_str());
    Uint32 flags = options.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullScreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Made for the renderer it will have: an OpenGL renderer on a window made without OpenGL
    // makes SDL map the window a second time.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!options.headless && driver && std::string_view(driver).starts_with("opengl"))
        flags |= SDL_WINDOW_OPENGL;
    sdl->window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!sdl->window) {
        error = Format("Cannot open a window: {0}. {1}", SDL_GetError(), HEADLESS_HINT);
        return nullptr;
    }
    sdl->windowed = place;
    if (place.x == SDL_WINDOWPOS_CENTERED || place.y == SDL_WINDOWPOS_CENTERED) {
        // Where SDL centres it: a window that opens full screen has stood nowhere else yet (a
        // windowed one is read back below).
        const int display = std::max(SDL_GetWindowDisplayIndex(sdl->window), 0);
        SDL_Rect bounds{0, 0, place.width, place.height};
        SDL_GetDisplayBounds(display, &bounds);
        sdl->windowed.x = bounds.x + (bounds.w - place.width) / 2;
        sdl->windowed.y = bounds.y + (bounds.h - place.height) / 2;
    }
    if (!options.iconFile.empty()) SetWindowIcon(sdl->window, options.iconFile);
    sdl->renderer = SDL_CreateRenderer(sdl->window, -1,
                                       options.headless ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    if (!sdl->renderer && !options.headless) sdl->renderer = SDL_CreateRenderer(sdl->window, -1, 0);
    if (!sdl->renderer) {
        error = Format("Cannot draw in the window: {0}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl->renderer, &info) == 0) {
        sdl->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        sdl->targets = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
    }
    const char* tint = SDL_getenv("ZARNELO_SHOW_REDRAW");
    sdl->tintRedrawn = tint && *tint && std::string_view(tint) != "0";
    const char* sdlTriangles = SDL_getenv("ZARNELO_SDL_TRIANGLES");
    sdl->sdlTriangles = sdlTriangles && *sdlTriangles && std::string_view(sdlTriangles) != "0";
    std::unique_ptr<Video> video(new Video(std::move(sdl)));
    video->NoteWindowPlace();
    video->textures = std::make_unique<SdlTextures>(video->sdl->renderer, options.assetsRoot);
    if (!options.headless && video->RendererName() != "opengl")
        Log::Info(Format("Drawing with SDL's {0} renderer", video->RendererName()));
    return video;
}

Video::Video(std::unique_ptr<Sdl> sdl_) : sdl(std::move(sdl_)) {}

Video::~Video() {
    textures.reset(); // before the renderer they live on
}

Vec2 Video::ScreenSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl->renderer, &w, &h);
    return {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
}

Vec2 Video::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

uint32_t Video::WindowId() const {
    return SDL_GetWindowID(sdl->window);
}

float Video::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(sdl->window);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return static_cast<float>(mode.refresh_rate);
}

std::string Video::RendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl->renderer, &info) == 0 && info.name ? info.name : "";
}

void Video::SetVSync(bool on) {
    SDL_RenderSetVSync(sdl->renderer, on ? 1 : 0);
}

void Video::SetWindowSize(int width, int height) {
    SDL_SetWindowSize(sdl->window, std::max(width, 1), std::max(height, 1));
}

bool Video::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(sdl->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    Log::Warning(Format("The window could not go {0}: {1}", on ? "full screen" : "back from full screen",
                        SDL_GetError()));
    return false;
}

device::WindowPlace Video::Place() const {
    const Uint32 flags = SDL_GetWindowFlags(sdl->window);
    // Full screen, minimised or maximised, the window stands where the desktop put it for now:
    // its own place is the one it had before.
    const bool away = (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0;
    device::WindowPlace place = sdl->windowed;
    if (!away) {
        SDL_GetWindowPosition(sdl->window, &place.x, &place.y);
        SDL_GetWindowSize(sdl->window, &place.width, &place.height);
    }
    place.fullScreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    return place;
}

void Video::NoteWindowPlace() {
    sdl->windowed = Place();
}

void Video::Invalidate() {
    sdl->damage.Invalidate();
}

float Video::RedrawnShare() const {
    return sdl->redrawnShare;
}

bool Video::UsePicture(PixelSize size) {
    if (sdl->software) return true; // the window's surface, kept by SDL
    if (!sdl->targets) return false;
    if (!sdl->picture || sdl->pictureSize != size) {
        if (sdl->picture) SDL_DestroyTexture(sdl->picture);
        sdl->picture = SDL_CreateTexture(sdl->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         size.width, size.height);
        sdl->pictureSize = size;
        if (!sdl->picture) {
            Log::Warning(Format("Cannot keep a picture of the screen, so every frame is drawn whole: {0}",
                                SDL_GetError()));
            sdl->targets = false;
            return false;
        }
        SDL_SetTextureBlendMode(sdl->picture, SDL_BLENDMODE_NONE);
        sdl->damage.Invalidate();
    }
    SDL_SetRenderTarget(sdl->renderer, sdl->picture);
    return true;
}

bool Video::Draw(const DrawList& list) {
    const Vec2 screen = ScreenSize();
    const PixelSize size{static_cast<int>(screen.x), static_cast<int>(screen.y)};
    const bool kept = UsePicture(size);
    const std::vector<DamageRect>& changed = sdl->damage.Update(list, size, *textures);
    sdl->redrawnShare = sdl->damage.DamagedShare();
    if (changed.empty()) return false;
    // Without a picture that lasts, any change redraws the whole screen.
    const std::vector<DamageRect> whole{{0, 0, size.width, size.height}};
    const std::vector<DamageRect>& rects = kept ? changed : whole;
    if (!kept) sdl->redrawnShare = 1;

    const std::vector<Vertex>& source = list.Vertices();
    std::vector<SDL_Vertex>& vertices = sdl->vertices;
    vertices.resize(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        const Vertex& v = source[i];
        vertices[i] = {{v.position.x, screen.y - v.position.y},
                       {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)},
                       {v.uv.x, v.uv.y}};
    }
    // SDL checks the texture coordinates of every vertex it is handed, not only of those the
    // indices use, and refuses a textured draw if any lies outside 0..1: one stray vertex would
    // blank every picture on the screen. Textured vertices are held to 0..1, which only rounding
    // ever leaves (1.0000001 for the last of seven picture cells); untextured graphics may carry
    // any (screen-mapped ones do), so theirs are cleared: they are never sampled.
    for (SDL_Vertex& v : vertices)
        v.tex_coord = {UnitInterval(v.tex_coord.x), UnitInterval(v.tex_coord.y)};
    const std::vector<uint32_t>& indices = list.Indices();
    for (const DrawCommand& command : list.Commands())
        if (command.texture == NO_TEXTURE)
            for (uint32_t i = command.firstIndex; i < command.firstIndex + command.indexCount; ++i)
                vertices[indices[i]].tex_coord = {0, 0};
    for (const DamageRect& rect : rects)
        DrawRegion(list, {rect.x, rect.y, rect.w, rect.h});
    ++sdl->drawnFrames;
    return true;
}

// Clears the region and draws every triangle that touches it, in order, clipped to it: the
// pixels a redraw of the whole screen gives there.
void Video::DrawRegion(const DrawList& list, const SDL_Rect& region) {
    SDL_Renderer* renderer = sdl->renderer;
    SDL_RenderSetClipRect(renderer, &region);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer, &region);
    // Geometry without a texture blends by the renderer's own mode: a translucent plain quad (a
    // popup's dimming backdrop) covers what is beneath it unless that mode is blending.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    const Vec2 screen = ScreenSize();
    for (size_t c = 0; c < list.Commands().size(); ++c) {
        const DrawCommand& command = list.Commands()[c];
        SDL_Texture* texture = nullptr;
        if (command.texture != NO_TEXTURE && !(texture = textures->Find(command.texture))) continue; // gone
        SDL_Rect clip = region;
        if (command.clip) {
            const auto pixels = ClipToPixels(*command.clip, screen);
            const SDL_Rect mask{pixels ? pixels->x : 0, pixels ? pixels->y : 0, pixels ? pixels->w : 0,
                                pixels ? pixels->h : 0};
            if (!pixels || !SDL_IntersectRect(&mask, &region, &clip)) continue; // nothing of it shows here
        }
        std::vector<uint32_t>& drawn = sdl->rectIndices;
        drawn.clear();
        sdl->damage.IndicesIn(list, c, {region.x, region.y, region.w, region.h}, drawn);
        if (drawn.empty()) continue;
        SDL_RenderSetClipRect(renderer, &clip);
        if (sdl->software)
            DrawSoftware(texture, drawn, clip);
        else
            DrawTriangles(texture, drawn);
    }
    if (sdl->tintRedrawn) {
        // A new colour each frame, so that the regions of several frames tell apart.
        static constexpr SDL_Color TINTS[] = {{255, 0, 255, 70}, {0, 255, 255, 70}, {255, 255, 0, 70}};
        const SDL_Color tint = TINTS[sdl->drawnFrames % std::size(TINTS)];
        SDL_RenderSetClipRect(renderer, &region);
        SDL_SetRenderDrawColor(renderer, tint.r, tint.g, tint.b, tint.a);
        SDL_RenderFillRect(renderer, &region);
    }
    sdl->redrawn.push_back(region);
}

void Video::DrawTriangles(SDL_Texture* texture, std::vector<uint32_t>& indices) {
    if (indices.empty()) return;
    // SDL looks at every vertex it is handed: only the stretch these indices use.
    const auto [low, high] = std::minmax_element(indices.begin(), indices.end());
    const uint32_t base = *low, count = *high - *low + 1;
    for (uint32_t& index : indices)
        index -= base;
    constexpr int STRIDE = sizeof(SDL_Vertex);
    const SDL_Vertex& first = sdl->vertices[base];
    SDL_RenderGeometryRaw(sdl->renderer, texture, &first.position.x, STRIDE, &first.color, STRIDE,
                          &first.tex_coord.x, STRIDE, static_cast<int>(count), indices.data(),
                          static_cast<int>(indices.size()), sizeof(uint32_t));
}

// The software renderer's way: rectangles copied (textured, at their size on whole pixels),
// filled (plain and opaque) or blended (textured) as SDL's triangles would draw them; the other
// triangles, textured ones split small enough and blended as SDL would, in their order.
void Video::DrawSoftware(SDL_Texture* texture, const std::vector<uint32_t>& indices, const SDL_Rect& clip) {
    int w = 0, h = 0;
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    if (texture) {
        SDL_QueryTexture(texture, &format, nullptr, &w, &h);
        SDL_GetTextureBlendMode(texture, &blend);
    }
    const double areaLimit = SOFTWARE_TRIANGLE_LIMIT / std::max({w, h, 1});
    SDL_Renderer* renderer = sdl->renderer;
    std::vector<SDL_Vertex>& vertices = sdl->vertices;
    std::vector<uint32_t>& pending = sdl->splitIndices;
    pending.clear();
    // Texels and the screen as SDL's own drawing reads and writes them, once what it has queued is
    // drawn; none where it must draw by itself.
    const bool exact = !sdl->sdlTriangles && (!texture || blend == SDL_BLENDMODE_BLEND);
    SDL_Surface* screen = nullptr;
    void* texels = nullptr;
    int pitch = 0;
    const auto own = [&] {
        if (!screen) {
            SDL_RenderFlush(renderer); // what SDL has queued lies beneath
            screen = SDL_GetWindowSurface(sdl->window);
            if (screen && SDL_LockTexture(texture, nullptr, &texels, &pitch) != 0) screen = nullptr;
        }
        return screen != nullptr;
    };
    // Before SDL draws again.
    const auto release = [&] {
        if (screen) SDL_UnlockTexture(texture);
        screen = nullptr;
    };
    const auto drawPending = [&] {
        if (!texture || !exact) {
            DrawTriangles(texture, pending);
            pending.clear();
            return;
        }
        // One by one, but for the pairs SDL would take for rectangles of its own.
        std::vector<uint32_t>& bySdl = sdl->sdlIndices;
        bySdl.clear();
        for (size_t i = 0; i < pending.size(); i += 3) {
            const uint32_t* triangle = &pending[i];
            if (i + 5 < pending.size() && SdlTakesForARectangle(vertices, triangle, triangle + 3)) {
                i += 3;
                // Tinted, SDL blits its copy with its generic blend, as a tinted copy of ours.
                const auto copy = AsSdlRectangleCopy(vertices, triangle + 3, {w, h});
                if (copy && Tinted(copy->color) && own() &&
                    BlendTexturedRectangle(*copy, texels, pitch, format, screen, clip))
                    continue;
                bySdl.assign(triangle, triangle + 6);
            } else if (own() && BlendTexturedTriangle(
                                    {&vertices[triangle[0]], &vertices[triangle[1]], &vertices[triangle[2]]},
                                    {w, h}, texels, pitch, format, screen, clip)) {
                continue;
            } else {
                bySdl.assign(triangle, triangle + 3);
            }
            release();
            DrawTriangles(texture, bySdl);
        }
        pending.clear();
    };
    for (size_t i = 0; i + 2 < indices.size();) {
        const uint32_t* six = &indices[i];
        const bool pair = i + 5 < indices.size();
        if (const auto copy = pair && texture ? AsRectangle(vertices, six, w, h) : std::nullopt) {
            drawPending();
            // A tinted copy SDL blits with its generic blend, the steps of its triangles: blended
            // here, a texel a pixel. An untinted one it blits its own quicker way, rounded otherwise.
            const SDL_Color c = copy->color;
            const SDL_Rect& from = copy->source;
            if (exact && Tinted(c) && own() &&
                BlendTexturedRectangle({copy->target, c, from.x, from.x + from.w, from.y, from.y + from.h},
                                       texels, pitch, format, screen, clip)) {
                i += 6;
                continue;
            }
            release();
            SDL_SetTextureColorMod(texture, copy->color.r, copy->color.g, copy->color.b);
            SDL_SetTextureAlphaMod(texture, copy->color.a);
            SDL_RenderCopy(renderer, texture, &copy->source, &copy->target);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            i += 6;
            continue;
        }
        // Textured pairs as large as those split are drawn split, as SDL alone would tear them.
        const bool whole = exact && pair &&
                           (!texture || (DoubledArea(vertices, six[0], six[1], six[2]) <= areaLimit &&
                                         DoubledArea(vertices, six[3], six[4], six[5]) <= areaLimit));
        const auto rectangle = whole ? AsSoftwareRectangle(vertices, six, {w, h}) : std::nullopt;
        if (rectangle && !texture && rectangle->color.a == 255) {
            drawPending();
            // Opaque: blending it over what lies beneath gives its own colour.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, rectangle->color.r, rectangle->color.g, rectangle->color.b, 255);
            SDL_RenderFillRect(renderer, &rectangle->target);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            i += 6;
            continue;
        }
        if (rectangle && texture) {
            drawPending();
            if (own() && BlendTexturedRectangle(*rectangle, texels, pitch, format, screen, clip)) {
                i += 6;
                continue;
            }
        }
        if (texture)
            AddSplitTriangle(vertices, pending, six[0], six[1], six[2], areaLimit);
        else
            pending.insert(pending.end(), six, six + 3);
        i += 3;
    }
    drawPending();
    release();
}

device::PixelImage Video::ReadPixels() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdl->renderer, &w, &h);
    device::PixelImage image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * static_cast<size_t>(h))};
    SDL_RenderSetClipRect(sdl->renderer, nullptr);
    if (image.Empty() ||
        SDL_RenderReadPixels(sdl->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        Log::Error(Format("Cannot read the screen back: {0}", SDL_GetError()));
        return {};
    }
    return image;
}

void Video::Present() {
    std::vector<SDL_Rect>& redrawn = sdl->redrawn;
    if (sdl->software) {
        // The surface is the picture: only what changed goes to the window.
        SDL_RenderFlush(sdl->renderer);
        if (!redrawn.empty())
            SDL_UpdateWindowSurfaceRects(sdl->window, redrawn.data(), static_cast<int>(redrawn.size()));
    } else {
        if (sdl->picture) {
            // The back buffer holds nothing after a present: the whole picture goes there each time.
            SDL_SetRenderTarget(sdl->renderer, nullptr);
            SDL_RenderSetClipRect(sdl->renderer, nullptr);
            SDL_RenderCopy(sdl->renderer, sdl->picture, nullptr, nullptr);
        }
        SDL_RenderPresent(sdl->renderer);
    }
    redrawn.clear();
}

} // namespace engine::sdl
