// Forty labels of the kind of text a screen of the game shows (headings with line breaks, tutorial
// lines that wrap, numbers, hearts, the locked-station sign, an inline icon), laid out and drawn
// with the real fonts: fontconfig, SDL_ttf and the atlas pages.

#include "CachedTextures.h"
#include "engine/core/Scene.h"
#include "engine/sdl/TtfFontSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/Renderer.h"
#include "engine/ui/TextSetup.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

const char* const TEXTS[] = {
    "<style=H2>A CÉL</style> \n felfedni a rejtett képet \n a szürke csempék alól",
    "<style=H2>THE GOAL</style> \n is to reveal the hidden picture \n under the gray tiles",
    "<style=H2>CSŐ FORGATÁSA</style> \n egy ujjal körözve \n a cső körüli körön",
    "If you want to try other rotate modes, go in the settings menu ( \xC4\x80 ) and activate them",
    "12345",
    "\xE2\x99\xA5\xE2\x99\xA5\xE2\x99\xA1",
    "\xC7\x95",
    "<color=#FFD700>\xC3\x97"
    "5</color>",
    "PutCounter: 17  PlayTime: 02:41",
    "<size=150%>7.</size> Szint",
};
constexpr int LABELS = 40;

struct Screen {
    Scene scene{{1080, 1920}};
    bench_support::CachedTextures textures;
    sdl::TtfFontSource fonts{textures};
    FontSource* previous = FontSource::SetCurrent(&fonts);
    Renderer renderer{textures};
    DrawList list;
    std::vector<Label*> labels;

    Screen() {
        SpriteGlyphs::Set(0x0100, {"art/Settings.svg"});
        for (int i = 0; i < LABELS; ++i) {
            Node* node = scene.Root().AddChild("Label");
            node->SetAnchoredPosition({0, static_cast<float>(i * 40 - 800)});
            node->SetSizeDelta({900, 200});
            auto* label = node->AddComponent<Label>();
            label->SetFontSize(i % 3 == 0 ? 60 : 40);
            label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
            label->SetText(TEXTS[i % std::size(TEXTS)]);
            labels.push_back(label);
        }
    }
    ~Screen() {
        SpriteGlyphs::Remove(0x0100);
        FontSource::SetCurrent(previous);
    }
    void Draw() {
        renderer.Build(scene.Root(), list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
};

} // namespace

// A frame in which no text changed: the layouts are kept, only the meshes are built.
static void BM_Label_Draw_40_Unchanged(benchmark::State& state) {
    Screen screen;
    screen.Draw();
    for (auto _ : state)
        screen.Draw();
    state.SetItemsProcessed(state.iterations() * LABELS);
    state.counters["glyphs"] = static_cast<double>(screen.list.Indices().size() / 6);
}
BENCHMARK(BM_Label_Draw_40_Unchanged);

// Every label gets a new text (a language switch): parsed, shaped from cached glyphs, broken,
// placed and drawn.
static void BM_Label_Layout_40_NewTexts(benchmark::State& state) {
    Screen screen;
    screen.Draw();
    size_t shift = 1;
    for (auto _ : state) {
        for (size_t i = 0; i < screen.labels.size(); ++i)
            screen.labels[i]->SetText(TEXTS[(i + shift) % std::size(TEXTS)]);
        ++shift;
        screen.Draw();
    }
    state.SetItemsProcessed(state.iterations() * LABELS);
}
BENCHMARK(BM_Label_Layout_40_NewTexts);

// The first frame of a screen: fonts opened and every glyph rasterised into the atlas pages.
static void BM_Label_FirstDraw_40_ColdFonts(benchmark::State& state) {
    for (auto _ : state) {
        Screen screen;
        screen.Draw();
    }
    state.SetItemsProcessed(state.iterations() * LABELS);
}
BENCHMARK(BM_Label_FirstDraw_40_ColdFonts)->Unit(benchmark::kMillisecond);
