/*
 * Builds the play screen's node tree from the outside in, then hangs a TableUI on the table node
 * and fills its fields with the nodes, art and clips it works with. The nodes come first because
 * the component is wired to them, and the helpers for the header, the game-over display and the
 * mini shop run later because they take the finished table. Clips arrive by two routes: most are
 * assigned in one go from the catalogue, while some helpers receive the catalogue pointer and look
 * up their own.
 */
#include "content/scenes/TableScene.h"

#include "common/CommonComponent.h"
#include "content/scenes/CelebrationScene.h"
#include "content/scenes/MiniShopScene.h"
#include "content/scenes/PieceArt.h"
#include "content/scenes/TableHeader.h"
#include "content/scenes/UiKit.h"
#include "effects/GridUI.h"
#include "effects/TableRail.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace content {

using engine::Node;
using engine::Vec2;

namespace {
constexpr engine::Color FRAME_COLOR{0.16f, 0.17f, 0.2f, 1};
constexpr engine::Color TITLE_COLOR{1, 1, 1, 1};

// Stretched over the parent with each edge set in by its inset.
Node* AddStretched(Node& parent, std::string name, Vec2 lowerLeft, Vec2 upperRight) {
    Node* node = parent.AddChild(std::move(name));
    node->SetAnchors({0, 0}, {1, 1});
    node->SetPivot({0.5f, 0.5f});
    // With the anchors on the parent's corners, the size delta is the difference from the parent's
    // size and the position is the shift of the centre. The insets {20, 20} and {20, 200} of
    // "Inner" give a delta of (-40, -220) and a shift of (0, -90).
    node->SetSizeDelta(-(lowerLeft + upperRight));
    node->SetAnchoredPosition((lowerLeft - upperRight) * 0.5f);
    return node;
}

// A layer or folder: no size, its origin on the lower-left corner of the table content, which is
// the centre of cell (0, 0).
Node* AddLayer(Node& content, std::string name) {
    Node* layer = content.AddChild(std::move(name));
    layer->SetAnchors({0, 0}, {0, 0});
    layer->SetPivot({0.5f, 0.5f});
    layer->SetSizeDelta({0, 0});
    layer->SetAnchoredPosition({0, 0});
    return layer;
}
} // namespace

table::TableUI* BuildTableScene(Node& parent, const SoundCatalogue* sounds) {
    if (!pieces::PipeSettings::The) CreatePipeSettings(parent);

    Node* screen = AddStretched(parent, "PlayScreen", {0, 0}, {0, 0});
    auto* rail = common::CommonComponent::CreateNodeWith<effects::TableRail>("TableRail", *screen);
    rail->offsetMin = {0, TABLE_RAIL_UNITS};
    rail->offsetMax = {0, TABLE_RAIL_UNITS};
    // A tread plate of 6 x 6 lozenges a repetition, laid out from the table's frame: a lozenge
    // about 50 units apart, so the rail's 100 units above and below hold two rows.
    rail->SetArt("art/RailTile.svg", {300, 300});
    // Six cells of 50 units make up the 300-unit tile given to SetArt, so these numbers must
    // change together.
    rail->patternCells = 6;
    rail->patternCellUnits = TABLE_RAIL_UNITS / 2;
    rail->SetRaycastTarget(false);

    Node* tableNode = screen->AddChild("Table");
    tableNode->SetAnchors({0.5f, 0}, {0.5f, 1});
    tableNode->SetPivot({0.5f, 0.5f});
    // The horizontal anchors coincide, so x is the width itself, taken from the screen's size at
    // this moment; the vertical ones are spread, so y is relative and the height follows the
    // screen. A screen 1920 high gives a table of 1720.
    tableNode->SetSizeDelta({screen->Size().x - table::TableUI::SIDE_MARGIN_UNITS, -2 * TABLE_RAIL_UNITS});
    tableNode->SetAnchoredPosition({0, 0});

    Node* outer = AddStretched(*tableNode, "OuterFrame", {0, 0}, {0, 0});
    auto* frame = outer->AddComponent<engine::Image>();
    frame->SetColor(FRAME_COLOR);

    Node* header = tableNode->AddChild("Header");
    header->SetAnchors({0, 1}, {1, 1});
    header->SetPivot({0.5f, 0.5f}); // centred, as the nodes made in it expect
    header->SetSizeDelta({0, TABLE_HEADER_UNITS});
    // The pivot is in the middle, so half the height down puts the header's top edge level with
    // the table's.
    header->SetAnchoredPosition({0, -TABLE_HEADER_UNITS / 2});
    auto* title = common::CommonComponent::CreateNodeWith<engine::Label>(
        "LevelText", *header, Vec2{HEADER_TITLE_SLOT_UNITS, TABLE_HEADER_UNITS});
    title->SetFontSize(HEADER_TITLE_FONT_SIZE);
    title->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    title->SetColor(TITLE_COLOR);
    ui::SetFace(*title, ui::Face::Display);

    Node* inner = AddStretched(*tableNode, "Inner", {TABLE_INSET_UNITS, TABLE_INSET_UNITS},
                               {TABLE_INSET_UNITS, TABLE_HEADER_UNITS});
    Node* content = AddStretched(*inner, "TableContent", {0, 0}, {0, 0});

    auto* table = tableNode->AddComponent<table::TableUI>();
    table->PlayScreen = screen;
    table->ScoreFontAsset = ui::FamilyOf(ui::Face::Display);
    table->OuterFrame = outer;
    table->Header = header;
    table->Inner = inner;
    table->TableContent = content;
    table->LevelText = title;
    table->TableRail = rail;
    // The order of these calls is the drawing order, as later siblings cover earlier ones; a new
    // layer belongs at the line that matches its depth.
    table->PictureLayer = AddLayer(*content, "PictureLayer");
    table->FloorLayer = AddLayer(*content, "FloorLayer");
    table->Grid = common::CommonComponent::CreateNodeWith<effects::GridUI>("Grid", *content);
    AddPictureOutline(*table, *AddLayer(*content, "PictureOutline"));
    table->PipeLayer = AddLayer(*content, "PipeLayer");
    table->CellBonusFolder = AddLayer(*content, "CellBonusFolder");
    table->ShadowFolder = AddLayer(*content, "ShadowFolder");
    table->PipeAssemblyFolder = AddLayer(*content, "PipeAssemblyFolder");
    // Passed as a function, so the number of players is read when the look asks for it, not fixed
    // while the scene is being built.
    AddHeldPiecesLook(*table->PipeAssemblyFolder, [] { return table::TableUI::PlayerCount() == 2; });
    table->FallingFolder = AddLayer(*content, "FallingFolder");
    table->ScoreFolder = AddLayer(*content, "ScoreFolder");
    AddPictureCompletedAnimation(*table, sounds);
    // Dereferences OuterFrame and LevelText, so both must be set by now.
    AddLivesTimeAndScore(*table, *screen, sounds);
    // Made after the content node under the same parent, so it covers all the cell layers but
    // leaves the header visible.
    AddGameOverDisplay(*table, *inner);

    table->ShadowSprite = "art/Shadow.svg";
    table->ShadowRefusedSprite = "art/ShadowRefused.svg";
    table->PlayerMarks = PlayerMarks();
    table->FloorSprites.assign(std::begin(FLOOR_SPRITES), std::end(FLOOR_SPRITES));
    table->FloorSpriteAbovePicture = FLOOR_ABOVE_PICTURE_SPRITE;
    table->FloorMode = table::FloorTileModes::Random;
    table->FloorRandomRotate = true;
    table->FloorRandomColor = true;
    // Without a catalogue the table's clip fields simply keep their initial values.
    if (sounds) AssignTableSounds(*table, *sounds);
    AddMiniShop(*table);
    return table;
}

// Takes a reference, so the caller tests for a missing catalogue first. The score counter's loop
// is not set here but where the counter is made, in AddLivesTimeAndScore.
void AssignTableSounds(table::TableUI& table, const SoundCatalogue& sounds) {
    table.PutAudio = sounds.Find("Put");
    table.PutOverwrite = sounds.Find("Put");
    table.PutFailAudios = {sounds.Find("PutFailSmall"), sounds.Find("PutFailMedium"),
                           sounds.Find("PutFailLarge")};
    table.WaterflowLoopAudio = sounds.Find("WaterLoop");
    table.RazorLoopAudio = sounds.Find("LightningLoop");
    table.RazorFailAudio = sounds.Find("RazorFail");
    table.RecyclerAudio = sounds.Find("Recycle");
    table.BombAudio = sounds.Find("Bomb");
    // Shares the clip of the small put failure, so a new sound under that name changes both.
    table.BombFailAudio = sounds.Find("PutFailSmall");
    table.CoinAudio = sounds.Find("Coin");
    table.CellBonusAppearAudio = sounds.Find("BonusAppear");
    table.CellBonusDisappearAudio = sounds.Find("BonusDisappear");
    table.CellBonusLifeAudio = sounds.Find("LifeGain");
    table.DeathAudio = sounds.Find("Death");
    table.GameOverAudio = sounds.Find("GameOver");
    table.BlinkCellAudio = sounds.Find("Blink");
    table.RevealPictureLocationAudio = sounds.Find("PictureReveal");
    table.MinishopBuyAudio = sounds.Find("ShopBuy");
    table.MinishopFailedAudio = sounds.Find("ShopFail");
    table.FallingAssemblyAudios = {sounds.Find("Fall1"), sounds.Find("Fall2"), sounds.Find("Fall3"),
                                   sounds.Find("Fall4"), sounds.Find("Fall5")};
    table.FallingFloorAudios = {sounds.Find("TileFall1"), sounds.Find("TileFall2"), sounds.Find("TileFall3"),
                                sounds.Find("TileFall4")};
}

} // namespace content
