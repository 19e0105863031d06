/*
 * Builds a pill-shaped shop button over the level title of the table's header and stores it in the
 * table. A holder node first takes over the title's rectangle, then the pill is built in its
 * middle with icon, article folder and price, and the shop component receives pointers to these
 * parts. The table's header and level text must exist before this runs, as both are used without a
 * check.
 */
#include "content/scenes/MiniShopScene.h"

#include "common/CommonComponent.h"
#include "content/scenes/TableHeader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LabelFit.h"
#include "engine/ui/RoundedPanel.h"
#include "table/MiniShop.h"

namespace content {

using engine::LabelFit;
using engine::Node;
using engine::RoundedPanel;
using engine::Vec2;

namespace {
// A pill that fills the title's slot in the header: the shop's bag on the left, the article
// area, then the price, which shrinks to its room when it has many digits.
constexpr Vec2 SHOP_SIZE{HEADER_TITLE_SLOT_UNITS, 150};
constexpr engine::Color SHOP_FILL{1, 1, 1, 0.1f};
constexpr Vec2 ICON_SIZE{60, 60};
constexpr float ICON_X = -102;
constexpr engine::Color ICON_COLOR{1, 0.82f, 0.3f, 1};
constexpr Vec2 ARTICLE_AREA{100, 120};
constexpr float ARTICLE_X = -24;
constexpr Vec2 PRICE_SIZE{106, 120};
// The price spans 79 - 53 = 26 to 79 + 53 = 132, so it starts where the article area ends (-24 +
// 50 = 26) and mirrors the icon's outer edge at -132. Change one width and the neighbours' offsets
// must follow.
constexpr float PRICE_X = 79;
constexpr float PRICE_FONT_SIZE = 46;
constexpr engine::Color PRICE_COLOR{1, 0.86f, 0.35f, 1};

Node* AddPart(Node& shop, std::string name, float x, Vec2 size) {
    Node* node = shop.AddChild(std::move(name));
    node->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    node->SetPivot({0.5f, 0.5f});
    node->SetSizeDelta(size);
    node->SetAnchoredPosition({x, 0});
    return node;
}

table::MiniShop* BuildMiniShop(Node& parent, table::TableUI& table) {
    Node* shop = parent.AddChild("MiniShop");
    shop->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    shop->SetPivot({0.5f, 0.5f});
    shop->SetSizeDelta(SHOP_SIZE);
    auto* panel = shop->AddComponent<RoundedPanel>();
    // Half the height, 150 / 2 = 75, makes both ends full half circles.
    panel->Radius = SHOP_SIZE.y / 2;
    panel->Fill = SHOP_FILL;
    panel->SetRaycastTarget(true); // the whole pill takes the click

    auto* icon = AddPart(*shop, "Icon", ICON_X, ICON_SIZE)->AddComponent<engine::Image>();
    icon->SetSprite("art/ui/IconShop.svg");
    icon->SetColor(ICON_COLOR);
    Node* folder = AddPart(*shop, "BuyableFolder", ARTICLE_X, ARTICLE_AREA);
    auto* price = AddPart(*shop, "PriceText", PRICE_X, PRICE_SIZE)->AddComponent<engine::Label>();
    if (!table.ScoreFontAsset.empty()) price->SetFontName(table.ScoreFontAsset);
    price->SetFontSize(PRICE_FONT_SIZE);
    price->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    // A long price stays on one line, leaving LabelFit to shrink it from the full size.
    price->SetWordWrap(false);
    price->SetColor(PRICE_COLOR);
    price->GetNode().AddComponentWith<LabelFit>([&](LabelFit& fit) {
        fit.Text = price;
        fit.FullFontSize = PRICE_FONT_SIZE;
    });

    return shop->AddComponentWith<table::MiniShop>([&](table::MiniShop& s) {
        s.table = &table;
        s.BuyableFolder = folder;
        s.PriceText = price;
        s.Icon = icon;
        // The shop keeps the function that built it, so the signature here must match that field.
        s.BuildLayout = BuildMiniShop;
    });
}
} // namespace

void AddMiniShop(table::TableUI& table) {
    // The title's rectangle, whatever the header's layout made of it; the shop sits in its middle.
    const Node& title = table.LevelText->GetNode();
    // The rectangle is copied once; later changes to the title do not reach this node.
    Node* place = table.Header->AddChild("MiniShopPlace");
    place->SetAnchors(title.AnchorMin(), title.AnchorMax());
    place->SetPivot(title.Pivot());
    place->SetSizeDelta(title.SizeDelta());
    place->SetAnchoredPosition(title.AnchoredPosition());
    table.MiniShop = BuildMiniShop(*place, table);
}

} // namespace content
