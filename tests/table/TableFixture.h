#pragma once
// A play screen for table tests: a canvas at scale 1 with the game's PipeSettings, the table scene
// of content/scenes/TableScene with the catalogue's sounds on a silent device, a station without coins
// whose picture is a 4 x 3 grid of cells, and a driver that plays the screen's part: it runs the
// table's refresh once per frame while the game runs and records the end-of-game callback.
// Frames are 1/64 s, exact in binary, so water and waits come out exact.

#include "audio/SoundManager.h"
#include "common/CommonMath.h"
#include "content/scenes/TableScene.h"
#include "content/sounds/SoundCatalogue.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasScaler.h"
#include "persistence/Settings.h"
#include "pieces/PipeAssemblyUI.h"
#include "pieces/PipeSettings.h"
#include "support/LogCapture.h"
#include "table/TableUI.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace table {

// What tests may reach behind the table's public face: the score, the time left and the end of a game.
struct TableTestAccess {
    static void SetScore(TableUI& table, int score) { table.AddScore(score - table.Score()); }
    static void SetTimeLeft(TableUI& table, float seconds) { table.model.timeLeftSec = seconds; }
    // Ends the game as the table's rules would: the picture completed, or the last life lost.
    static void EndGame(TableUI& table, bool completed) {
        table.model.completed = completed;
        table.GameEnded();
    }
};

} // namespace table

namespace testing_support {

// The play screen's part: the table's refresh in the update phase while the game runs.
class TableDriver : public engine::Component, public table::ITableOwner {
public:
    table::TableUI* table = nullptr;
    bool running = true;
    int backButtonRefreshes = 0;
    std::vector<bool> gameEnded; // each call of the end-of-game callback

    bool IsRunning() const override { return running; }
    void RefreshBackButtonAndPauseButton() override { ++backButtonRefreshes; }

protected:
    void Update() override {
        if (running && table) table->Refresh();
    }
};

struct TableFixture {
    static constexpr float FRAME = 1.0f / 64;

    static const content::SoundCatalogue& Sounds() {
        static const content::SoundCatalogue catalogue; // synthesised once for all tests
        return catalogue;
    }

    LogCapture log;
    engine::NullAudioDevice device;
    engine::Scene scene;
    engine::Node* canvas = nullptr;
    audio::SoundManager* sounds = nullptr;
    TableDriver* driver = nullptr;
    table::TableUI* table = nullptr;
    pieces::StationParameters station;

    // A screen of `screenSize` pixels, one layout unit a pixel.
    explicit TableFixture(engine::Vec2 screenSize = {1080, 1920}, int players = 1) : scene(screenSize) {
        common::CommonMath::Seed(11);
        persistence::Settings::The().PlayerCount = players;
        canvas = scene.Root().AddChild("Canvas");
        canvas->AddComponent<engine::CanvasScaler>()->Configure(screenSize, 0);
        engine::Node* soundNode = canvas->AddChild("Sounds");
        sounds = soundNode->AddComponent<audio::SoundManager>(
            soundNode->AddChild("Template")->AddComponent<engine::AudioSource>(device), 8);
        driver = canvas->AddChild("GameWindow")->AddComponent<TableDriver>();
        table = content::BuildTableScene(*canvas, &Sounds());
        table->GameWindow = driver;
        driver->table = table;

        station.ID = 2;
        station.CoinCount = 0;
        station.PictureSize = {4, 3};
        station.Picture = "pictures/Test.svg";
        station.MaxTimeLeftSec = 60;
        station.FloorSprite = "art/Floor1.svg";
        station.FloorColor = {0.8f, 0.8f, 0.8f, 1};
    }
    ~TableFixture() { persistence::Settings::The().PlayerCount = 1; }

    void Init() {
        table->Init(station, [this](bool completed) { driver->gameEnded.push_back(completed); });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            scene.Step(FRAME);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 64 + 0.5)); }
    // Until the picture's pieces have all been laid (they take about 0.6 s).
    void InstallPicture() { Seconds(0.75); }

    // A piece of the catalogue for the player, turned by `angle` degrees and held over `anchor`
    // (its axis cell), then put.
    table::PutResults PutPiece(pieces::PipeAssemblyTypes type, common::Cell anchor, float angle = 0,
                               int player = 0) {
        return Put(*Hold(type, anchor, angle, player));
    }
    pieces::PipeAssemblyUI* Hold(pieces::PipeAssemblyTypes type, common::Cell anchor, float angle = 0,
                                 int player = 0) {
        pieces::PipeAssemblyUI* piece = table->CreatePipeAssembly(player, type);
        piece->SetAngle(angle);
        piece->GetNode().SetLocalPosition(table->GetLocalPositionOfCell(anchor));
        return piece;
    }
    // A piece of the given cells (relative to `anchor`) for the player, put.
    table::PutResults PutCells(std::initializer_list<std::pair<pieces::PipeTypes, common::Cell>> cells,
                               common::Cell anchor, int player = 0, bool overwriter = false) {
        pieces::PipeAssembly data;
        data.PlayerIndex = player;
        for (const auto& [kind, cell] : cells)
            data.Cells.push_back({kind, cell, overwriter});
        pieces::PipeAssemblyUI* piece = table->CreatePipeAssembly(data);
        piece->GetNode().SetLocalPosition(table->GetLocalPositionOfCell(anchor));
        return Put(*piece);
    }
    // Put as the input handler puts: the special pieces by their own operations.
    table::PutResults Put(pieces::PipeAssemblyUI& piece) {
        if (piece.IsRazor) return table->PutRazor(piece);
        if (piece.IsRecycler) return table->PutRecyclerAndPickUp(piece, *table->PipeAssemblyFolder);
        if (piece.IsBomb) return table->PutBomb(piece);
        return table->PutPipeAssembly(piece);
    }

    // One lone pipe (or brick) laid straight on the table.
    pieces::PipeUI* Lay(pieces::PipeTypes kind, common::Cell cell) {
        pieces::PipeUI* pipe = pieces::PipeUI::Create(*table->PipeLayer, station.Colors(), kind, false,
                                                      cell.x, cell.y, table->CellSize);
        return table->PutPipe(*pipe) ? pipe : nullptr;
    }

    // The names of the one-shot clips played so far, in order.
    std::vector<std::string> OneShots() const {
        std::vector<std::string> names;
        for (const auto& e : device.Events())
            if (e.kind == engine::NullAudioDevice::EventKind::OneShot) names.push_back(e.clip);
        return names;
    }
    bool Played(const std::string& clip) const {
        for (const std::string& name : OneShots())
            if (name == clip) return true;
        return false;
    }
};

} // namespace testing_support
