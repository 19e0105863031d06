/*
 * Offers one article at a time for score points and swaps it on a timer. Init fills BuyableFolder
 * with the articles; Refresh counts down and starts ChangeArticle, which fades the old article
 * out, picks the next one the table's score can pay for and fades it in. A click passes the
 * visible article to the table and closes the sale until the next change. The folder's child order
 * is the order of sale, and currentItemIndex is a position in it, with -1 for no article. The
 * table, the folder and the price text must be set before Awake.
 */
#include "table/MiniShop.h"

#include "common/CommonMath.h"
#include "common/NumberStringCache.h"
#include "effects/GridUI.h"
#include "pieces/PipeAssemblyGenerator.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeUI.h"
#include "table/CellBonusUI.h"
#include "table/TableUI.h"

#include <algorithm>
#include <array>

namespace table {

using engine::Node;
using engine::Vec2;
using pieces::PipeAssemblyTypes;

namespace {

// What the shop sells, in the folder's first order.
struct Article {
    // Decides which creation method is used; for a life the type is ignored and only the price
    // counts.
    bool isLife;
    PipeAssemblyTypes type;
    // Compared with the table's score: with the list below, nothing is offered under 1000 points.
    int32_t price;
};
constexpr std::array<Article, 11> ARTICLES{{
    {false, PipeAssemblyTypes::T01_Razor, 2000},
    {false, PipeAssemblyTypes::T02_Recycler, 3000},
    {false, PipeAssemblyTypes::T03_Straigth1, 1000},
    {false, PipeAssemblyTypes::T04_Curve1, 1200},
    {false, PipeAssemblyTypes::T33_OverwriterStraight1, 2500},
    {true, PipeAssemblyTypes::T00_Custom, 3000},
    {false, PipeAssemblyTypes::T34_OverwriterCurve1, 3200},
    {false, PipeAssemblyTypes::T35_OverwriterStraight3, 3500},
    {false, PipeAssemblyTypes::T38_OverwriterU2, 4500},
    {false, PipeAssemblyTypes::T37_OverwriterU5, 5000},
    {false, PipeAssemblyTypes::T39_Bomb, 10000},
}};
// Repeats the type and price of the curve in ARTICLES, so a change of that price has to be made
// here too.
constexpr Article PREVIEW_ARTICLE{false, PipeAssemblyTypes::T04_Curve1, 1200};

// Below this an article and its price are hidden rather than drawn invisibly.
constexpr float VISIBLE_ALPHA = 0.0001f;
// Alpha change per second. Multiplied by the frame time, it makes a full fade last FADE_TIME_SEC
// at whatever frame rate.
constexpr float FADE_PER_SEC = 1 / MiniShop::FADE_TIME_SEC;
constexpr float PREVIEW_NEXT_ITEM_SEC = 99999;
constexpr engine::Color GRID_COLOR{0.5f, 0.5f, 0.5f, 1};
constexpr float LIFE_FONT_SIZE = 60;
constexpr float LIFE_CHARACTER_SPACING = -5;

// Every drawable of the subtree takes the alpha and keeps its colour.
void SetAlphaOfSubtree(const Node& node, float alpha) {
    // The alpha is replaced, not multiplied, so a half-transparent drawable loses its own alpha
    // here.
    for (size_t i = 0; i < node.ComponentCount(); ++i)
        if (auto* drawable = dynamic_cast<engine::Graphic*>(node.ComponentAt(i)))
            drawable->SetColor(drawable->GetColor().WithAlpha(alpha));
    for (size_t i = 0; i < node.ChildCount(); ++i)
        SetAlphaOfSubtree(*node.Child(i), alpha);
}

} // namespace

void MiniShop::Awake() {
    // May be null, and SetDrawableAlpha and ChangeArticle check for that; the three members below
    // are required.
    graphic = GetNode().GetComponent<engine::Graphic>();
    EnsureNotNull(table, BuyableFolder, PriceText);
}

// ---- Station -------------------------------------------------------------------------------------

void MiniShop::Init(const pieces::StationParameters& newStation, std::string newLifeFontAsset) {
    // The station and the font must be in place before the articles are made, because the pieces
    // take the station's colours and the life takes the font.
    station = newStation;
    lifeFontAsset = std::move(newLifeFontAsset);
    // A change still running from the last game would go on with the old articles.
    StopRoutine(changeRoutine);
    CreateBuyableItems();
    // The old index would point into the new list, so it is cleared before HideAllBuyableItems
    // asks for the current article.
    currentItemIndex = -1;
    HideAllBuyableItems();
    // Lets the first Refresh of an open shop choose an article at once.
    nextItemSec = 0;
    interactable = false;
}

bool MiniShop::IsOpen() const {
    return station && station->IsMiniShopOpen && BuyableFolder;
}

bool MiniShop::IsOpenAndBuyableVisible() const {
    return IsOpen() && CurrentBuyable() != nullptr;
}

int MiniShop::ArticleCount() const {
    return BuyableFolder ? static_cast<int>(BuyableFolder->ChildCount()) : 0;
}

// Returns null for an index off the list, which is how -1 comes to mean no current article. The
// index is a place in the folder, so after RandomizeOrder the same number can name another
// article.
Buyable* MiniShop::ArticleAt(int index) const {
    if (index < 0 || index >= ArticleCount()) return nullptr;
    return BuyableFolder->Child(static_cast<size_t>(index))->GetComponent<Buyable>();
}

Buyable* MiniShop::CurrentBuyable() const {
    return ArticleAt(currentItemIndex);
}

// ---- Articles ------------------------------------------------------------------------------------

void MiniShop::CreateBuyableItems() {
    DestroyChildren(*BuyableFolder);
    for (const Article& article : ARTICLES)
        article.isLife ? CreateBuyableLife(article.price)
                       : CreateBuyablePipeAssembly(article.type, article.price);
}

Buyable& MiniShop::CreateBuyablePipeAssembly(PipeAssemblyTypes type, int32_t price) {
    Buyable* article = CreateNodeWith<Buyable>("BuyablePipeAssembly_" + pieces::PipeAssemblyTypeText(type),
                                               *BuyableFolder, BuyableFolder->Size());
    article->IsLife = false;
    article->IsPipeAssembly = true;
    article->PipeAssemblyType = type;
    article->Price = price;
    FitPipeAssemblyInto(*pieces::PipeAssemblyGenerator::Create(type, article->GetNode(), 0, station->Colors(),
                                                               PIECE_CELL_SIZE));
    return *article;
}

Buyable& MiniShop::CreateBuyableLife(int32_t price) {
    Buyable* article = CreateNodeWith<Buyable>("BuyableLife_", *BuyableFolder, BuyableFolder->Size());
    article->IsLife = true;
    article->IsPipeAssembly = false;
    article->Price = price;
    const Vec2 area = BuyableFolder->Size();
    // The shorter side gives a square that fits the area whichever way it is stretched.
    const float side = std::min(area.x, area.y);
    engine::Label* life = CreateNodeWith<engine::Label>("Life", *article, Vec2{side, side});
    if (!lifeFontAsset.empty()) life->SetFontName(lifeFontAsset);
    life->SetFontSize(LIFE_FONT_SIZE);
    life->SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    life->SetLineSpacing(0);
    life->SetCharacterSpacing(LIFE_CHARACTER_SPACING);
    life->SetWordWrap(false);
    life->SetColor(engine::Color::White());
    life->SetText(std::string(GetText(CellBonusTypes::Life)));
    return *article;
}

// Scaled down (or up) until the piece's bounding box just fits the article area, centred in it;
// a piece of several cells gets a grid over its box, so its shape reads at a small size.
void MiniShop::FitPipeAssemblyInto(pieces::PipeAssemblyUI& piece) const {
    const Node& pipes = *piece.PipeFolder;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, cells = 0;
    for (size_t i = 0; i < pipes.ChildCount(); ++i) {
        const pieces::PipeUI* pipe = pipes.Child(i)->GetComponent<pieces::PipeUI>();
        if (!pipe) continue;
        const common::Cell c = pipe->Cell();
        // The first cell sets all four limits, so a piece that does not cover (0, 0) gets no box
        // stretched to the origin.
        minX = cells == 0 ? c.x : std::min(minX, c.x);
        maxX = cells == 0 ? c.x : std::max(maxX, c.x);
        minY = cells == 0 ? c.y : std::min(minY, c.y);
        maxY = cells == 0 ? c.y : std::max(maxY, c.y);
        ++cells;
    }
    const common::Cell boxCells{maxX - minX + 1, maxY - minY + 1};
    const Vec2 box = boxCells.Scaled(piece.cellSize);
    const Vec2 centre = Vec2{static_cast<float>(minX + maxX), static_cast<float>(minY + maxY)} * 0.5f;
    const Vec2 area = BuyableFolder->Size();
    // The tighter direction decides. Three cells in a row of 100 units each make a 300 x 100 box;
    // in a 100 x 100 area the scale is min(1/3, 1) = 1/3.
    const float scale = std::min(area.x / box.x, area.y / box.y);
    Node& node = piece.GetNode();
    node.SetLocalScale(scale);
    // The position is in the folder's units and the centre in the piece's own, hence the extra
    // scale. For cells 0 to 2 in a row the centre is cell 1, so at scale 1/3 the piece moves by
    // -33.3.
    node.SetLocalPosition(-centre.Scaled(piece.cellSize) * scale);
    if (cells <= 1) return;
    auto* grid = CreateNodeWith<effects::GridUI>("GridUI", node, box);
    grid->LineWidth = 1;
    grid->Size = boxCells;
    grid->SetColor(GRID_COLOR);
    grid->SetRaycastTarget(false);
    // The grid is a child of the scaled piece, so its size and position stay in the piece's
    // unscaled units.
    grid->GetNode().SetLocalPosition(centre.Scaled(piece.cellSize));
}

// ---- Changing the article ------------------------------------------------------------------------

void MiniShop::Refresh() {
    if (!IsOpen()) {
        SetAlpha(0);
        interactable = false;
        return;
    }
    // Takes off one frame's time, so this is meant to run once a frame.
    nextItemSec -= GetTime().deltaTime;
    if (nextItemSec <= 0) {
        nextItemSec = NEXT_ITEM_TIME_SEC;
        // Two changes running together would both set the alpha and the current article, so the
        // old one ends first.
        StopRoutine(changeRoutine);
        changeRoutine = StartRoutine(ChangeArticle());
    }
}

// The old article fades out (still for sale), the next one is chosen and fades in (not yet for
// sale); then it is for sale until the next change.
engine::Routine MiniShop::ChangeArticle() {
    // Starts from the alpha now on screen, so a change that interrupts a fade goes on without a
    // jump.
    float a = currentItemIndex != -1 && graphic ? graphic->GetColor().a : 0;
    SetDrawableAlpha(a);
    if (CurrentBuyable()) {
        // The last alpha drawn can still be a little above 0; ActivateNextBuyable hides the rest.
        while (a >= 0) {
            SetAlpha(a);
            co_await engine::NextFrame{};
            a -= GetTime().deltaTime * FADE_PER_SEC;
        }
    }
    co_await engine::NextFrame{};
    Buyable* next = ActivateNextBuyable();
    ShowPrice(next);
    interactable = false;
    // Nothing is affordable: the shop stays empty until the next countdown ends and the score is
    // looked at again.
    if (!next) co_return;
    next->GetNode().SetActive(true);
    a = 0;
    SetAlpha(0);
    co_await engine::NextFrame{};
    while (true) {
        a += GetTime().deltaTime * FADE_PER_SEC;
        if (!(a < 1)) break;
        SetAlpha(a);
        co_await engine::NextFrame{};
    }
    // The loop stops before it would draw an alpha of 1 or more, so the full value is set here.
    SetAlpha(1);
    interactable = true;
}

Buyable* MiniShop::ActivateNextBuyable() {
    HideAllBuyableItems();
    const int count = ArticleCount();
    if (count == 0) {
        currentItemIndex = -1;
        return nullptr;
    }
    const int32_t score = table->Score();
    // Also the divisor in the test below, hence its check for 0. With three affordable articles
    // the order changes when the counter stands at 2, 5 and 8; with one, at every call.
    int affordable = 0;
    for (int i = 0; i < count; ++i)
        affordable += ArticleAt(i)->Price <= score;
    // Now and then the order changes, so the same few articles do not always follow each other.
    if (affordable > 0 && activationCounter % affordable == affordable - 1) RandomizeOrder();
    // The search starts after the current article and wraps, from place 10 of 11 to 0. The current
    // article is tried last, so it comes up again if it is the only affordable one.
    for (int step = 0; step < count; ++step) {
        currentItemIndex = (currentItemIndex + 1) % count;
        Buyable* article = ArticleAt(currentItemIndex);
        if (article->Price <= score) {
            article->GetNode().SetActive(true);
            ++activationCounter;
            return article;
        }
    }
    currentItemIndex = -1;
    return nullptr;
}

// Moves a randomly drawn child to the front, as many times as there are articles. The current
// index is not adjusted, so both callers hide the articles first; otherwise it could name one that
// is not the one shown.
void MiniShop::RandomizeOrder() {
    const int count = ArticleCount();
    for (int i = 0; i < count; ++i)
        BuyableFolder->Child(static_cast<size_t>(common::CommonMath::GetRandomInt(0, count)))
            ->SetAsFirstSibling();
}

// Hides the articles even when the value is true. A click then still buys nothing, because
// OnPointerClick also wants the article's node active; the countdown goes on unchanged.
void MiniShop::SetInteractable(bool value) {
    StopRoutine(changeRoutine);
    HideAllBuyableItems();
    interactable = value;
}

// ---- Showing -------------------------------------------------------------------------------------

void MiniShop::HideAllBuyableItems() {
    // Covers the price, the shop's own drawables and the current article; the loop then switches
    // off the others.
    SetAlpha(0);
    for (int i = 0; i < ArticleCount(); ++i)
        BuyableFolder->Child(static_cast<size_t>(i))->SetActive(false);
}

void MiniShop::SetAlpha(float alpha) {
    SetDrawableAlpha(alpha);
    const bool visible = alpha > VISIBLE_ALPHA;
    PriceText->GetNode().SetActive(visible);
    PriceText->SetColor(PriceText->GetColor().WithAlpha(alpha));
    Buyable* article = CurrentBuyable();
    // With no article the price and the shop's own drawables have still been set.
    if (!article) return;
    Node& node = article->GetNode();
    node.SetActive(visible);
    if (!visible) return;
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        Node& child = *node.Child(i);
        if (auto* piece = child.GetComponent<pieces::PipeAssemblyUI>()) {
            // The piece fades by its own method, since SetAlphaOfSubtree would overwrite alphas
            // such as the recycler colour's default 0.7. The grid is set separately and found by
            // the name FitPipeAssemblyInto gives it.
            piece->SetAlpha(alpha);
            if (const Node* grid = child.FindChild("GridUI")) SetAlphaOfSubtree(*grid, alpha);
        } else {
            SetAlphaOfSubtree(child, alpha);
        }
    }
}

void MiniShop::SetDrawableAlpha(float alpha) {
    if (graphic) graphic->SetColor(graphic->GetColor().WithAlpha(alpha));
    if (Icon) Icon->SetColor(Icon->GetColor().WithAlpha(alpha));
}

void MiniShop::ShowPrice(const Buyable* article) {
    PriceText->SetText(article ? common::SharedNumberTexts().Get(article->Price) : std::string());
}

// ---- Buying --------------------------------------------------------------------------------------

void MiniShop::OnPointerClick(const engine::PointerEvent&) {
    // Only what the player can see is for sale: not an article hidden between two fades.
    Buyable* article = CurrentBuyable();
    if (!interactable || !article || !article->GetNode().ActiveSelf()) return;
    // Called while the article is still current and visible. The shop itself changes no score
    // here.
    table->MiniShop_ButtonBuy_Clicked(*article);
    // Nothing more is for sale until the next article shows: a click in the meantime would buy an
    // article nobody has seen.
    SetInteractable(false);
    RandomizeOrder();
    // Replaces what was left of the countdown, so the pause after a purchase has the same length
    // whenever the click came.
    nextItemSec = AFTER_PURCHASE_SEC;
}

MiniShop* MiniShop::CreateCloneForPreview() const {
    // Both are needed: the layout builds the copy, and the station gives its piece the colours.
    if (!BuildLayout || !station) return nullptr;
    MiniShop* copy = BuildLayout(*GetNode().Parent(), *table);
    copy->BuildLayout = BuildLayout;
    copy->station = station;
    copy->lifeFontAsset = lifeFontAsset;
    // The folder has to be empty first, because index 0 below must name the article added next.
    DestroyChildren(*copy->BuyableFolder);
    const Buyable& article = copy->CreateBuyablePipeAssembly(PREVIEW_ARTICLE.type, PREVIEW_ARTICLE.price);
    copy->currentItemIndex = 0;
    copy->ShowPrice(&article);
    copy->SetAlpha(1);
    // Long enough, more than a day, that Refresh on the copy would not swap the article while it
    // is shown.
    copy->nextItemSec = PREVIEW_NEXT_ITEM_SEC;
    copy->interactable = false;
    return copy;
}

} // namespace table
