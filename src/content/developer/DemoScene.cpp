/*
 * Lays out sample widgets at fixed places on a 1080 x 1920 canvas: images at the top, then texts,
 * controls and particles at the bottom. Place makes a node from its centre and size, AddImage and
 * AddLabel put a component on such a node, and Filled builds on AddImage. BuildDemoScene registers
 * the text setup, creates the canvas with its scaler and event system, and then calls the three
 * section builders. No pointer to the nodes is kept afterwards; the scene's tree holds them.
 */
#include "content/developer/DemoScene.h"

#include "content/texts/TextSetup.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "i18n/Trans.h"

#include <cmath>
#include <numbers>

namespace content {

namespace {
using namespace engine;

// One picture serves the fills, the grid cell, the gray copy and the mask, so the ways of drawing
// it can be compared side by side.
constexpr const char* PICTURE = "pictures/01-Meadow.svg";

// A five-pointed star: a graphic with its own triangles.
class Star : public MeshGraphic {
public:
    // A fan of ten triangles around the centre. The rim is addressed as vertices 1 to 10, which
    // requires an empty mesh on entry, so that the centre becomes vertex 0.
    void BuildMesh(Mesh& mesh, const MeshContext&) override {
        const Rect r = GetNode().LocalRect();
        const Vec2 c = r.Center();
        // The shorter side sets the radius, so the star keeps its shape in any rectangle. At 180 x
        // 180 the tips lie 90 from the centre and the notches 40.5.
        const float outer = std::min(r.width, r.height) / 2, inner = outer * 0.45f;
        const uint32_t centre = mesh.AddVertex(c, {0.5f, 0.5f}, Color::White());
        for (int i = 0; i < 10; ++i) {
            // Starts straight up and turns 36 degrees a step: point 0 is the top tip at 90
            // degrees, point 1 a notch at 126, and so on in turn.
            const float angle =
                std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / 5;
            const float radius = i % 2 == 0 ? outer : inner;
            mesh.AddVertex(c + Vec2{std::cos(angle), std::sin(angle)} * radius, {0.5f, 0.5f}, Color::White());
        }
        // The remainder closes the star: for i = 9 the triangle runs from vertex 10 back to vertex
        // 1.
        for (uint32_t i = 0; i < 10; ++i)
            mesh.AddTriangle(centre, 1 + i, 1 + (i + 1) % 10);
    }
};

// A node placed by its centre on the 1080 x 1920 canvas (y up).
Node* Place(Node& parent, const char* name, Vec2 centre, Vec2 size) {
    // The centre counts from the parent's lower left corner, for nested nodes too: {100, 60} is
    // the middle of a 200 x 120 parent.
    Node* node = parent.AddChild(name);
    node->SetAnchors({0, 0}, {0, 0});
    node->SetAnchoredPosition(centre);
    node->SetSizeDelta(size);
    return node;
}

Image* AddImage(Node& parent, const char* name, Vec2 centre, Vec2 size, const std::string& sprite,
                Color color) {
    auto* image = Place(parent, name, centre, size)->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

Label* AddLabel(Node& parent, const char* name, Vec2 centre, Vec2 size, std::string text, float fontSize) {
    auto* label = Place(parent, name, centre, size)->AddComponent<Label>();
    label->SetFontSize(fontSize);
    label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    label->SetWordWrap(true);
    label->SetText(std::move(text));
    return label;
}

Image* Filled(Node& parent, const char* name, Vec2 centre, FillMethod method, FillOrigin origin, float amount,
              Color color) {
    // The image is returned so that a caller can add what only some methods need, as the Radial90
    // sample does with its direction.
    Image* image = AddImage(parent, name, centre, {160, 160}, PICTURE, color);
    image->SetType(ImageType::Filled);
    image->SetFillMethod(method);
    image->SetFillOrigin(origin);
    image->SetFillAmount(amount);
    return image;
}

void BuildImages(Node& canvas) {
    AddImage(canvas, "Plain", {130, 1700}, {160, 160}, "art/IconSettings.svg", {1, 0.85f, 0.3f, 1});
    Filled(canvas, "Horizontal", {330, 1700}, FillMethod::Horizontal, FillOrigin::Left, 0.6f, Color::White());
    Filled(canvas, "Vertical", {530, 1700}, FillMethod::Vertical, FillOrigin::Top, 0.45f, Color::White());
    Filled(canvas, "Radial90", {730, 1700}, FillMethod::Radial90, FillOrigin::BottomLeft, 0.7f,
           Color::White())
        ->SetFillClockwise(true);
    Filled(canvas, "Radial360", {930, 1700}, FillMethod::Radial360, FillOrigin::Top, 0.8f,
           {0.7f, 0.9f, 1, 1});

    // One cell of a picture cut into a 4 x 3 grid, the whole picture, and the same in gray.
    auto* cell = Place(canvas, "PictureCell", {130, 1480}, {160, 160})->AddComponent<RawImage>();
    cell->SetArt(PICTURE);
    // Offset and size are fractions of the picture: a quarter wide and a third high, starting one
    // cell in from each edge. That is the second column of the middle row.
    cell->SetUVRect({0.25f, 1.0f / 3, 0.25f, 1.0f / 3});
    AddImage(canvas, "Picture", {430, 1480}, {360, 240}, PICTURE, Color::White());
    AddImage(canvas, "Gray", {810, 1480}, {360, 240}, PICTURE, Color::White())->SetGrayscale(true);

    auto* star = Place(canvas, "Star", {130, 1250}, {180, 180})->AddComponent<Star>();
    star->SetColor({1, 0.8f, 0.1f, 1});
    star->GetNode().AddComponent<Shadow>()->SetDistance({8, -8});

    // A mask: the picture, twice too large, seen through a round-cornered window of its middle.
    Node* window = Place(canvas, "Mask", {430, 1250}, {360, 180});
    window->AddComponent<RectMask>();
    // As a child of the window it is cut by the window's mask. Centred at (180, 90) in a 360 x 180
    // window, it shows half of its 720 width and three eighths of its 480 height.
    AddImage(*window, "Masked", {180, 90}, {720, 480}, PICTURE, Color::White());
    window->AddComponent<AlphaGroup>()->SetAlpha(0.9f);
}

void BuildTexts(Node& canvas) {
    using Trans = i18n::Trans;
    // The current language is shared state, so it is switched only for the lookup and then put
    // back. The text is held as a string of its own before the switch back, which lets two
    // languages stand in one scene.
    const auto inLanguage = [](i18n::Languages language, auto key) {
        const i18n::Languages saved = Trans::CurrentLanguage();
        Trans::SetCurrentLanguage(language);
        std::string text = Trans::Get(key);
        Trans::SetCurrentLanguage(saved);
        return text;
    };
    AddLabel(canvas, "Magyar", {540, 1060}, {1000, 150},
             inLanguage(i18n::Languages::Magyar, Trans::Tutorial::T02Goal), 40);
    AddLabel(canvas, "English", {540, 890}, {1000, 150},
             inLanguage(i18n::Languages::English, Trans::Tutorial::T02Goal), 40);
    // Characters beyond ASCII, written as escapes: hearts, a multiplication sign, capitals with a
    // macron, and a Hungarian word with long accented vowels. The tags exercise colour, size and
    // bold within one label.
    AddLabel(canvas, "Glyphs", {540, 730}, {1000, 120},
             "<color=#FF5A6E>\u2665 \u2665 \u2661</color>  \u00D75  <size=64>\u0100</size>  "
             "<size=64>\u01D5</size>  "
             "<b>\u00C1rv\u00EDzt\u0171r\u0151</b>",
             52);
}

void BuildControls(Node& canvas) {
    // A button: a tinted backdrop with the settings icon on it.
    Image* back = AddImage(canvas, "Button", {160, 540}, {200, 120}, "", {0.4f, 0, 0.27f, 1});
    // The backdrop is what the pointer must hit for the button to react.
    back->SetRaycastTarget(true);
    back->GetNode().AddComponent<Shadow>()->SetDistance({6, -6});
    back->GetNode().AddComponent<Button>();
    AddImage(back->GetNode(), "Icon", {100, 60}, {80, 80}, "art/IconSettings.svg", Color::White());

    // A slider at 7 of 0..10, whole numbers.
    Node* slider = Place(canvas, "Slider", {620, 540}, {640, 40});
    AddImage(*slider, "Track", {320, 20}, {640, 16}, "", {1, 1, 1, 0.6f})->SetRaycastTarget(true);
    // The slider places its fill and handle by their anchors along the track.
    Image* fill = AddImage(*slider, "Fill", {0, 0}, {0, 16}, "", {0.75f, 0.9f, 0.75f, 1});
    Image* handle = AddImage(*slider, "Handle", {0, 0}, {48, 48}, "", Color::White());
    for (Node* part : {&fill->GetNode(), &handle->GetNode()})
        part->SetAnchors({0, 0.5f}, {0, 0.5f});
    auto* control = slider->AddComponent<Slider>();
    control->SetFillRect(&fill->GetNode());
    control->SetHandleRect(&handle->GetNode());
    control->SetRange(0, 10);
    control->SetWholeNumbers(true);
    // Set after the range and the whole-number rule, so both already apply to it. 7 of 10 puts the
    // handle at 0.7 of the 640 wide track, 448 from its left end.
    control->SetValue(7);

    // A scroll view over a row of twelve tiles, scrolled a third of the way.
    Node* view = Place(canvas, "ScrollView", {540, 330}, {1000, 180});
    AddImage(*view, "Viewport", {500, 90}, {1000, 180}, "", {0, 0, 0, 0.35f})->SetRaycastTarget(true);
    view->AddComponent<RectMask>();
    Node* content = Place(*view, "Content", {1000, 90}, {12 * 200, 180});
    for (int i = 0; i < 12; ++i) {
        // The three channels are cosines a third of a turn apart (6.28 is about one full turn), so
        // the colours run around the wheel. Tile 0 is red: about 1, 0.26 and 0.26.
        const float hue = static_cast<float>(i) / 12;
        // Centres lie 200 apart and tiles are 180 wide, which leaves gaps of 20; twelve of them
        // fill the content's 2400.
        AddImage(*content, "Tile", {100 + 200.0f * static_cast<float>(i), 90}, {180, 160}, "",
                 {0.5f + 0.5f * std::cos(6.28f * hue), 0.5f + 0.5f * std::cos(6.28f * (hue - 0.33f)),
                  0.5f + 0.5f * std::cos(6.28f * (hue - 0.67f)), 1});
    }
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
    scroll->SetVertical(false);
    // Needs the content set first, since the position is a share of the overhang: 2400 - 1000 =
    // 1400, a third of which is about 467. The first two tiles are then out of view and the third,
    // from 410 to 590, is cut. This replaces the place given to the content above.
    scroll->SetHorizontalNormalizedPosition(1.0f / 3);

    // Sparks rising from the bottom.
    auto* sparks = Place(canvas, "Particles", {540, 120}, {900, 20})->AddComponent<Particles>();
    ParticleSettings settings;
    // At 60 a second, each living 1.5 seconds, about 90 sparks are alive at once.
    settings.rate = 60;
    settings.lifetime = 1.5f;
    settings.shape = EmitShape::Area;
    settings.spread = 40;
    // Pulls against the rise: a spark sent straight up at 300 climbs 450 - 135 = 315 units in its
    // 1.5 seconds, one at 150 only 90.
    settings.gravity = {0, -120};
    settings.minSpeed = 150;
    settings.maxSpeed = 300;
    settings.startSize = 18;
    settings.startColor = {1, 0.85f, 0.3f, 1};
    // The alpha ends at 0, so sparks fade out instead of vanishing at full strength.
    settings.endColor = {1, 0.3f, 0.1f, 0};
    sparks->SetSettings(settings);
    // A fixed seed makes the random choices repeat from run to run.
    sparks->SetSeed(7);
}
} // namespace

void BuildDemoScene(Scene& scene, device::Services&) {
    // Comes before the labels are made, so the text setup is in place when they get their texts.
    RegisterTextSetup();
    Node* canvas = scene.Root().AddChild("Canvas");
    canvas->AddComponent<CanvasScaler>()->Configure({1080, 1920}, 0.5f);
    canvas->AddComponent<EventSystem>();
    // Added first, so that the opaque full-size rectangle lies behind everything that follows.
    AddImage(*canvas, "Background", {540, 960}, {1080, 1920}, "", {0.16f, 0.05f, 0.14f, 1});
    BuildImages(*canvas);
    BuildTexts(*canvas);
    BuildControls(*canvas);
}

} // namespace content
