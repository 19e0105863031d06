#include "app/DialogPopupWindow.h"
#include "app/ProgramGlobal.h"
#include "content/scenes/MapGraphics.h"
#include "content/scenes/MapScreen.h"
#include "content/scenes/UiKit.h"
#include "content/texts/MapTexts.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/OffScreenHider.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/RoundedPanel.h"
#include "engine/ui/ScrollView.h"
#include "flow/MapPathDrawer.h"
#include "flow/MapWindow.h"
#include "i18n/TranslatedText.h"

#include <array>
#include <stdexcept>

namespace content {

using namespace layout;
using engine::OffScreenHider;
using engine::RoundedPanel;

namespace {

constexpr std::array<Vec2, 45> STATION_PLACES{{
    {578, 5888}, {692, 5726}, {795, 5556}, {759, 5370}, {600, 5246}, {426, 5146}, {339, 4969}, {429, 4796},
    {607, 4707}, {767, 4590}, {808, 4404}, {679, 4255}, {491, 4186}, {330, 4066}, {299, 3877}, {446, 3750},
    {630, 3668}, {793, 3559}, {791, 3366}, {626, 3254}, {437, 3187}, {287, 3061}, {301, 2876}, {464, 2762},
    {656, 2703}, {801, 2566}, {785, 2376}, {623, 2269}, {434, 2199}, {279, 2079}, {283, 1884}, {449, 1774},
    {642, 1719}, {800, 1607}, {800, 1419}, {639, 1303}, {445, 1253}, {296, 1119}, {318, 930},  {487, 834},
    {671, 757},  {767, 598},  {641, 448},  {457, 376},  {457, 190},
}};

constexpr const char* MAP_ART = "art/ui/MapBackground.svg";
// The frame's open middle has 0.76 of its radius; the picture reaches under its lip.
constexpr float PICTURE_SHARE = 0.8f, GLOW_SHARE = 1.55f;
constexpr float NUMBER_SIZE = 72;
// The best completion's stars on the button's lower rim, the middle one lowest, as on a medal.
constexpr float MAP_STAR_UNITS = 46, MAP_STAR_STEP = 42, MAP_STAR_DROP = 8;
// Completed stations wear a golden frame; the others draw it gray.
constexpr engine::Color FRAME_COLOR{1, 0.84f, 0.42f, 1};
constexpr engine::Color GLOW_COLOR{1, 0.98f, 0.85f, 1};
// The dots between neighbouring buttons, in the map's units.
constexpr Vec2 DOT_UNITS{12, 12};
constexpr float DOT_SPACING_UNITS = 10;
constexpr float BACK_BUTTON_UNITS = 120;
// Beyond the art's sides, on screens wider than 21:9: the colour of its meadows.
constexpr engine::Color SIDE_COLOR{0.86f, 0.92f, 0.82f, 1};

// Where the art's point lies in the content, counted from its bottom-left corner.
Vec2 OnMap(Vec2 artPoint) {
    return {artPoint.x, MAP_UNITS.y - artPoint.y};
}

engine::Image* AddImage(Node& node, const char* sprite, engine::Color color = engine::Color::White()) {
    auto* image = node.AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

// A station's button: the glow behind it, its picture in a round frame, the number or the lock.
flow::Station* AddStationButton(Node& folder, const pieces::StationParameters& parameters, Vec2 at) {
    constexpr float size = STATION_BUTTON_UNITS;
    Node* button = ui::Place(folder, "Station", {0, 0}, at, {size, size});
    return button->AddComponentWith<flow::Station>([&](flow::Station& station) {
        static_cast<pieces::StationParameters&>(station) = parameters;
        station.Glow =
            AddImage(*ui::Place(*button, "Glow", ui::CENTRE, {0, 0}, Vec2{size, size} * GLOW_SHARE),
                     "art/ui/StationGlow.svg", GLOW_COLOR);
        Node* picture =
            ui::Place(*button, "FrontImage", ui::CENTRE, {0, 0}, Vec2{size, size} * PICTURE_SHARE);
        station.FrontImage = picture->AddComponent<RoundImage>();
        Node* frame = ui::Stretched(*button, "Frame");
        station.Frame = AddImage(*frame, "art/ui/StationFrame.svg", FRAME_COLOR);
        station.Frame->SetRaycastTarget(true); // the whole button takes the click
        auto* shadow = frame->AddComponent<engine::Shadow>();
        shadow->SetColor({0, 0, 0, 0.28f});
        shadow->SetDistance({0, -7});
        Node* text = ui::Stretched(*button, "Text");
        // Coloured by the station itself, not by the skin.
        station.Text = text->AddComponent<engine::Label>();
        station.Text->SetFontSize(NUMBER_SIZE);
        station.Text->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        auto* outline = text->AddComponent<engine::Shadow>();
        outline->SetColor({0.1f, 0.08f, 0.05f, 0.85f});
        outline->SetDistance({0, -4});
        Node* stars = ui::Place(*button, "Stars", ui::BOTTOM, {0, 0}, {3 * MAP_STAR_STEP, MAP_STAR_UNITS});
        for (size_t i = 0; i < station.Stars.size(); ++i) {
            const float x = (static_cast<float>(i) - 1) * MAP_STAR_STEP;
            Node* star = ui::Place(*stars, "Star", ui::CENTRE, {x, i == 1 ? -MAP_STAR_DROP : 0},
                                   {MAP_STAR_UNITS, MAP_STAR_UNITS});
            station.Stars[i] = AddImage(*star, "art/IconStar.svg");
            station.Stars[i]->SetPreserveAspect(true);
            // A dark edge keeps a dim star seen on the map's pale meadows.
            auto* edge = star->AddComponent<engine::Shadow>();
            edge->SetColor({0.1f, 0.08f, 0.05f, 0.7f});
            edge->SetDistance({0, -3});
        }
        station.StarsRow = stars;
        stars->SetActive(false);
    });
}

app::DialogPopupWindow* AddOfferPopup(Node& canvas, const char* name, const t::Translations& text,
                                      const t::Translations& ok, const char* icon) {
    Node* window = ui::AddWindowNode(canvas, name);
    ui::AddBackdrop(*window);
    Node* panel = ui::AddPopupPanel(*window, {860, 640});
    auto* picture = ui::Place(*panel, "Icon", ui::TOP, {0, -110}, {120, 120})->AddComponent<engine::Image>();
    picture->SetSprite(icon);
    ui::Paint(*picture, Source::PrimaryColorI);
    // Room for the title and two lines of the offer, clear of the icon and of the buttons.
    Node* textNode = ui::Place(*panel, "Text", ui::TOP, {0, -315}, {760, 240});
    i18n::TranslatedText* translated =
        ui::Translate(*ui::AddLabel(*textNode, 44, Source::PrimaryColorI), text);
    engine::Button* okButton =
        ui::AddButton(*panel, "ButtonOK", ui::BOTTOM, {185, 110}, {350, 124}, ok, ui::ButtonLook{});
    engine::Button* later = ui::AddButton(*panel, "ButtonCancel", ui::BOTTOM, {-185, 110}, {350, 124},
                                          t::POPUP_LATER, {Source::BackgroundColorI, Source::PrimaryColorI});
    auto* popup =
        window->AddComponent<app::DialogPopupWindow>(app::DialogPopupParts{translated, okButton, later});
    window->SetActive(false);
    return popup;
}

// Sparkles over the summit and the banner that says the game is won; a click on the banner lets
// the map scroll again, the sparkles stay.
Node* AddWonGameFolder(Node& window, Node*& banner) {
    Node* folder = ui::Stretched(window, "WonGameFolder");
    struct Twinkle {
        Vec2 at;
        float size;
        engine::Color color;
    };
    for (const Twinkle& s :
         {Twinkle{{-380, -230}, 90, {1, 0.85f, 0.3f, 1}}, Twinkle{{330, -330}, 70, {1, 1, 1, 1}},
          Twinkle{{-260, -520}, 56, {0.55f, 0.9f, 1, 1}}, Twinkle{{410, -640}, 84, {1, 0.6f, 0.85f, 1}},
          Twinkle{{-420, -800}, 64, {1, 1, 1, 1}}, Twinkle{{220, -150}, 48, {1, 0.85f, 0.3f, 1}}})
        AddImage(*ui::Place(*folder, "Sparkle", ui::TOP, s.at, {s.size, s.size}), "art/ui/Sparkle.svg",
                 s.color);

    banner = ui::Place(*folder, "WonGameBanner", ui::CENTRE, {0, 60}, {1000, 520});
    Node* ribbon = ui::Place(*banner, "Ribbon", ui::TOP, {0, -150}, {1000, 300});
    AddImage(*ribbon, "art/ui/Banner.svg")->SetRaycastTarget(true);
    Node* title = ui::Place(*ribbon, "Title", ui::CENTRE, {0, 13}, {640, 90});
    ui::Translate(*ui::AddLabel(*title, 60, Source::PrimaryColorI), t::WON_GAME_TITLE);
    Node* note = ui::Place(*banner, "Note", ui::BOTTOM, {0, 110}, {820, 190});
    ui::AddPanel(*note, Source::ButtonBackgroundColor, ui::PANEL_RADIUS)->SetRaycastTarget(true);
    Node* noteText = ui::Stretched(*note, "Text", 20);
    ui::Translate(*ui::AddLabel(*noteText, ui::TEXT_SIZE, Source::PrimaryColorI), t::WON_GAME_TEXT);
    return folder;
}

} // namespace

std::span<const Vec2> MapStationPlaces() {
    return STATION_PLACES;
}

flow::MapWindow* BuildMapWindow(Node& canvas, const std::vector<pieces::StationParameters>& stations,
                                const SoundCatalogue& sounds) {
    if (stations.size() > STATION_PLACES.size())
        throw std::runtime_error(engine::Format("The map has places for {0} stations, not for {1}.",
                                                STATION_PLACES.size(), stations.size()));
    Node* window = ui::AddWindowNode(canvas, "MapWindow");
    ui::Stretched(*window, "Background")->AddComponent<engine::RawImage>()->SetColor(SIDE_COLOR);

    Node* viewport = ui::Stretched(*window, "Viewport");
    auto* catcher = viewport->AddComponent<engine::RawImage>();
    catcher->SetColor(engine::Color::Clear());
    catcher->SetRaycastTarget(true); // drags between the buttons scroll too
    viewport->AddComponent<engine::RectMask>();
    auto* scroll = viewport->AddComponent<engine::ScrollView>();
    // As wide as the screen, so it never scrolls sideways; the map stands in its middle.
    Node* content = viewport->AddChild("Content");
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({0, MAP_UNITS.y});
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    // The art as wide as the screen shows it, its road's strip under the stations' column.
    auto* art = ui::Stretched(*content, "Background")->AddComponent<BandedImage>();
    art->SetSprite(MAP_ART);
    art->ArtSize = MAP_ART_UNITS;
    Node* column = ui::Place(*content, "Map", ui::CENTRE, {0, 0}, MAP_UNITS);

    auto* dots = ui::Stretched(*column, "Dots")->AddComponent<flow::MapPathDrawer>();
    Node* folder = ui::Stretched(*column, "Stations");
    dots->AllStationsFolder = folder;
    dots->MapDot1Sprite = "art/ui/MapDot.svg";
    dots->DotSize = DOT_UNITS;
    dots->DotDistance = DOT_SPACING_UNITS;
    dots->DotColorCompleted = {0.62f, 0.6f, 0.56f, 1};

    std::vector<flow::Station*> buttons;
    for (size_t i = 0; i < stations.size(); ++i)
        buttons.push_back(AddStationButton(*folder, stations[i], OnMap(STATION_PLACES[i])));
    flow::Station* spare = AddStationButton(
        *column, stations.empty() ? pieces::StationParameters{} : stations[0], OnMap(STATION_PLACES[0]));
    spare->GetNode().SetName("StationTemplate");

    engine::Button* back =
        ui::AddIconButton(*window, "ButtonBack", {0, 1}, {100, -100}, BACK_BUTTON_UNITS, "art/IconBack.svg");
    Node* banner = nullptr;
    Node* won = AddWonGameFolder(*window, banner);

    // Hidden until it is first shown: it sets itself up for the progress of that moment.
    window->SetActive(false);
    flow::MapWindowParts parts;
    parts.MapScrollView = scroll;
    parts.StationTemplate = spare;
    parts.MapPathDrawer = dots;
    parts.WinAudioLoop = sounds.Find("WinTune");
    parts.RateAppPopupWindow =
        AddOfferPopup(canvas, "RateAppPopupWindow", t::RATE_TEXT, t::RATE_OK, "art/IconStar.svg");
    parts.ShareAppPopupWindow =
        AddOfferPopup(canvas, "ShareAppPopupWindow", t::SHARE_TEXT, t::SHARE_OK, "art/IconShare.svg");
    parts.WonGameFolder = won;
    parts.WonGameBanner = banner;
    parts.AllStationFolder = folder;
    auto* map = window->AddComponent<flow::MapWindow>(std::move(parts));
    // Most of the 45 buttons lie off the screen at any time.
    auto* hider = viewport->AddComponent<OffScreenHider>();
    for (flow::Station* station : buttons)
        hider->Items.emplace_back(&station->GetNode());

    for (flow::Station* station : buttons)
        station->OnClicked.Add(map, [map](flow::Station& clicked) { map->Station_Clicked(clicked); });
    back->OnClick.Add(map, [map] { map->Close(); });
    // A click anywhere on the banner.
    banner->AddComponent<engine::Button>()->OnClick.Add(map, [map] { map->ButtonWonGameBanner_Clicked(); });
    map->RateAppPopupWindow->ButtonOKAction = [] {
        if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->ButtonRateApp_Clicked();
    };
    map->ShareAppPopupWindow->ButtonOKAction = [] {
        if (app::ProgramGlobal* global = app::ProgramGlobal::The.Get()) global->ButtonShareApp_Clicked();
    };
    return map;
}

} // namespace content
