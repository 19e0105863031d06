#include "common/CommonMath.h"
#include "content/scenes/PieceArt.h"
#include "effects/FlyingScore.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"

#include <benchmark/benchmark.h>

// What keeping the flying scores clear of each other costs a frame: the scores of a loop ending
// over the picture, as many tiles' scores as the loop has pipes (range(0)) in a ring of 100-pixel
// cells and the loop's score in its middle, all made in one frame and flown for 4 s, as long as
// they crowd each other most. A frame's time is the frame of the whole scene: the scores' own
// updates, their moves and growth included.
static void BM_FlyingScores_LoopCluster(benchmark::State& state) {
    engine::Scene scene{{1080, 1920}};
    engine::Node* canvas = scene.Root().AddChild("Canvas");
    canvas->Stretch();
    canvas->AddComponent<engine::CanvasScaler>();
    content::CreatePipeSettings(*canvas);
    engine::Node* folder = canvas->AddChild("FallingFolder");
    folder->Stretch();
    common::CommonMath::Seed(1);

    const int tiles = static_cast<int>(state.range(0));
    const int side = tiles / 4 + 1; // cells along a side of the square ring
    constexpr int FRAMES = 4 * 60;
    int frame = FRAMES;
    for (auto _ : state) {
        if (frame == FRAMES) {
            state.PauseTiming();
            while (folder->ChildCount() > 0)
                folder->Child(0)->Destroy();
            for (int i = 0; i < tiles; ++i) {
                const int step = i % (side - 1), edge = i / (side - 1);
                const engine::Vec2 cell = edge == 0   ? engine::Vec2{float(step), 0}
                                          : edge == 1 ? engine::Vec2{float(side - 1), float(step)}
                                          : edge == 2 ? engine::Vec2{float(side - 1 - step), float(side - 1)}
                                                      : engine::Vec2{0, float(side - 1 - step)};
                effects::FlyingScore::Create(*folder, 100 + 10 * i, std::nullopt,
                                             cell * 100 + engine::Vec2{300, 600}, "", 40, 1.3f);
            }
            const float middle = 50.0f * float(side - 1);
            effects::FlyingScore::Create(*folder, 1280, std::nullopt, {300 + middle, 600 + middle}, "", 60,
                                         0);
            frame = 0;
            state.ResumeTiming();
        }
        scene.Step(1.0f / 60);
        ++frame;
    }
    state.counters["scores"] = tiles + 1;
}
BENCHMARK(BM_FlyingScores_LoopCluster)->Arg(4)->Arg(12)->Arg(40);
