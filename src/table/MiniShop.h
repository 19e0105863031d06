#pragma once
// MiniShop: the small shop in the table's header, on the stations that have one. It shows one
// article at a time with its price and changes it every 9 s, fading the old one out and the new
// one in (2 s each), always choosing among the articles the current score pays for. A click while
// an article shows buys it through the table: an extra life, or a piece for the player whose piece
// lies nearer the shop.
//
// The shop's node carries its own drawable (what the article sits on) and this component, and
// takes the clicks. Each article is a Buyable node under BuyableFolder, whose size is the article
// area; pieces are fitted into it.

#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "pieces/PipeAssemblyTypes.h"
#include "pieces/StationParameters.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pieces {
class PipeAssemblyUI;
}

namespace table {

class TableUI;

// One article of the shop.
class Buyable : public common::CommonComponent {
public:
    int32_t Price = 0; // score points
    bool IsLife = false;
    bool IsPipeAssembly = false;
    pieces::PipeAssemblyTypes PipeAssemblyType = pieces::PipeAssemblyTypes::T00_Custom;
};

class MiniShop : public common::CommonComponent,
                 public engine::IPointerDownHandler,
                 public engine::IPointerClickHandler {
public:
    static constexpr float FADE_TIME_SEC = 2.0f;      // a fade out or in: alpha moves 0.5 a second
    static constexpr float NEXT_ITEM_TIME_SEC = 9.0f; // between article changes
    static constexpr float AFTER_PURCHASE_SEC = 2.0f; // from a purchase to the next article
    static constexpr engine::Vec2 PIECE_CELL_SIZE{200, 200};

    // How the scene builds a shop node, with its look, under a parent; the preview copy is built
    // the same way.
    using Layout = MiniShop* (*)(engine::Node& parent, TableUI& table);

    engine::Ref<TableUI> table;
    engine::Ref<engine::Node> BuyableFolder;
    engine::Ref<engine::Label> PriceText;
    engine::Ref<engine::Graphic> Icon; // optional: fades with the shop's drawable
    Layout BuildLayout = nullptr;
    float nextItemSec = 0; // until the next article change

    // A new station: the articles made afresh and hidden; the first one comes in the next frame.
    void Init(const pieces::StationParameters& newStation, std::string newLifeFontAsset);
    // Once per frame while the game runs outside the tutorial.
    void Refresh();

    bool Interactable() const { return interactable; }
    // Stops the running change of article and hides every article.
    void SetInteractable(bool value);

    bool IsOpen() const;
    // Open with an article chosen (it may be between fades): the level title gives way to it.
    bool IsOpenAndBuyableVisible() const;
    // The article chosen, shown or not; null when there is none.
    Buyable* CurrentBuyable() const;

    // A still copy beside this shop for the info popup that explains it: one curved pipe at 1200,
    // shown in full and never changing or selling. Null when the scene gave no layout or no station
    // has been set up yet.
    MiniShop* CreateCloneForPreview() const;

    void OnPointerDown(const engine::PointerEvent&) override {}
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    void CreateBuyableItems();
    Buyable& CreateBuyablePipeAssembly(pieces::PipeAssemblyTypes type, int32_t price);
    Buyable& CreateBuyableLife(int32_t price);
    void FitPipeAssemblyInto(pieces::PipeAssemblyUI& piece) const;

    engine::Routine ChangeArticle();
    Buyable* ActivateNextBuyable();
    void RandomizeOrder();
    void HideAllBuyableItems();
    void SetAlpha(float alpha);
    void SetDrawableAlpha(float alpha);
    void ShowPrice(const Buyable* article);
    int ArticleCount() const;
    Buyable* ArticleAt(int index) const;

    engine::Ref<engine::Graphic> graphic;
    bool interactable = false;
    int32_t currentItemIndex = -1;
    std::optional<pieces::StationParameters> station;
    std::string lifeFontAsset;
    int32_t activationCounter = 0; // articles shown since the shop was made, over every station
    engine::RoutineId changeRoutine = 0;
};

} // namespace table
