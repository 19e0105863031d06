// The input handler on a real table: scripted fingers and mouse frames, one snapshot a frame,
// the handler's step before the scene's, as the play screen runs them.

#include "controls/InputHandler.h"

#include "../table/TableFixture.h"
#include "effects/GridUI.h"
#include "engine/input/InputCollector.h"
#include "support/PointerScript.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using controls::InputHandler;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using persistence::Settings;
using pieces::PipeAssemblyTypes;
using pieces::PipeAssemblyUI;

namespace {

// 300 degrees a screen width: 100 pixels of travel on a 1080-pixel-wide screen.
constexpr float TURN_OF_100_PX = 300.0f / 1080 * 100;

// One finger of a script: each call gives the finger's touch for one frame.
class Finger {
public:
    explicit Finger(int id_) : id(id_) {}
    Touch Down(Vec2 p) {
        at = p;
        return {id, p, {}, TouchPhase::Began, 1};
    }
    Touch MoveBy(Vec2 d) {
        at += d;
        return {id, at, d, TouchPhase::Moved, 1};
    }
    Touch Hold() const { return {id, at, {}, TouchPhase::Stationary, 1}; }
    Touch Up() const { return {id, at, {}, TouchPhase::Ended, 1}; }
    Touch Cancel() const { return {id, at, {}, TouchPhase::Canceled, 1}; }

private:
    int id;
    Vec2 at;
};

// The mouse, of a machine with or without a touch screen.
class Mouse {
public:
    explicit Mouse(bool touchScreen_ = false) : touchScreen(touchScreen_) {}
    engine::InputSnapshot Press(engine::MouseButton b, Vec2 p) {
        state.position = p;
        state.held[Index(b)] = true;
        engine::InputSnapshot input = Snapshot();
        input.mouse.pressed[Index(b)] = true;
        return input;
    }
    engine::InputSnapshot MoveBy(Vec2 d) {
        state.position += d;
        return Snapshot();
    }
    engine::InputSnapshot Release(engine::MouseButton b) {
        state.held[Index(b)] = false;
        engine::InputSnapshot input = Snapshot();
        input.mouse.released[Index(b)] = true;
        return input;
    }
    engine::InputSnapshot Wheel(float steps) {
        engine::InputSnapshot input = Snapshot();
        input.mouse.wheel = {0, steps};
        return input;
    }

private:
    static size_t Index(engine::MouseButton b) { return static_cast<size_t>(b); }
    engine::InputSnapshot Snapshot() const {
        engine::InputSnapshot input;
        input.touchSupported = touchScreen;
        input.mouse = state;
        input.mouse.present = true;
        return input;
    }
    bool touchScreen;
    engine::MouseState state;
};

engine::InputSnapshot WithTouches(engine::InputSnapshot input, std::vector<Touch> touches) {
    input.touches = std::move(touches);
    return input;
}

// A started table with a handler; the settings the gestures read are put back afterwards.
struct InputFixture : testing_support::TableFixture {
    InputHandler handler{{}};
    Settings::PutModes putMode = Settings::The().PutMode;
    Settings::RotateModes rotateMode = Settings::The().RotateMode;
    Settings::JumpModes jumpMode = Settings::The().JumpMode;
    Settings::SideBarLocations side = Settings::The().SideBarLocation;

    explicit InputFixture(Vec2 screen = {1080, 1920}, int players = 1) : TableFixture(screen, players) {
        Init();
        Idle(0.1);
    }
    ~InputFixture() {
        Settings& s = Settings::The();
        s.PutMode = putMode;
        s.RotateMode = rotateMode;
        s.JumpMode = jumpMode;
        s.SideBarLocation = side;
    }

    void Step(engine::InputSnapshot input) {
        scene.SetInput(std::move(input));
        handler.Refresh(*table);
        scene.Step(FRAME);
    }
    void Frame(std::vector<Touch> touches) {
        engine::InputSnapshot input;
        input.touchSupported = true;
        input.touches = std::move(touches);
        Step(std::move(input));
    }
    void Idle(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64 + 0.5); ++i)
            Frame({});
    }
    void Tap(Finger& finger, Vec2 at) {
        Frame({finger.Down(at)});
        Frame({finger.Up()});
    }

    PipeAssemblyUI& Piece(int player = 0) const { return *table->GetPlayerPipeAssembly(player); }
    Vec2 At(int player = 0) const { return Piece(player).GetNode().Position(); }
    // The screen position of a cell's centre (the canvas is at scale 1).
    Vec2 CellCentre(common::Cell cell) const {
        return table->TableContentAbsRect.Min() + Vec2{float(cell.x), float(cell.y)}.Scaled(table->CellSize);
    }
    template <class Controller> Controller* AddController(engine::Rect rect, int player = 0) {
        auto* controller = testing_support::AddRect(*canvas, "Controller", rect)->AddComponent<Controller>();
        controller->PlayerIndex = player;
        controller->SetActive(false); // as the play screen leaves them; their refresh shows them
        handler.RotateControllerList.emplace_back(controller);
        return controller;
    }
    // A ring 400 pixels wide around player 0's piece.
    void AddCircle() {
        AddController<controls::RotateCircle>({0, 0, 400, 400})->GetNode().SetPivot({0.5f, 0.5f});
    }
};

void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

} // namespace

TEST(InputHandler, ADragMovesTheNearestPieceInsideTheTableAndTheReleaseSnapsIt) {
    InputFixture f;
    const Vec2 start = f.At();
    Finger finger(0);
    f.Frame({finger.Down(start + Vec2{0, -300})}); // not on the piece: the nearest one follows
    ExpectNear(f.At(), start);
    f.Frame({finger.MoveBy({40, 25})});
    ExpectNear(f.At(), start + Vec2{40, 25});
    f.Frame({finger.MoveBy({5000, 0})});
    ExpectNear(f.At(), {f.table->TableContentAbsRect.xMax(), start.y + 25});
    EXPECT_FALSE(f.Piece().AutoSnappingEnabled());
    f.Frame({finger.Up()});
    EXPECT_TRUE(f.Piece().AutoSnappingEnabled());
    f.Idle(1);
    ExpectNear(f.At(), f.CellCentre({f.table->Width() - 1, 8}));
    EXPECT_EQ(f.table->PutCounter(), 0); // a drag is never a put

    // Cancelled rather than lifted: the piece stays where the finger left it.
    f.Frame({finger.Down(f.At())});
    f.Frame({finger.MoveBy({-30, 0})});
    f.Frame({finger.Cancel()});
    f.Idle(0.5);
    EXPECT_FALSE(f.Piece().AutoSnappingEnabled());
    ExpectNear(f.At(), f.CellCentre({f.table->Width() - 1, 8}) + Vec2{-30, 0});
}

TEST(InputHandler, ATapInsideTheGridPutsAPieceOlderThanASecond) {
    struct Case {
        double age;
        float travel; // pixels, on a screen whose shorter side is 1080: 10.8 is the limit
        bool outsideGrid;
        bool put;
    };
    for (const Case& c : {Case{1.1, 0, false, true}, Case{1.1, 10, false, true}, Case{1.1, 11, false, false},
                          Case{0.8, 0, false, false}, Case{1.1, 0, true, false}}) {
        InputFixture f;
        f.Idle(c.age - 0.1);
        const engine::Ref<PipeAssemblyUI> piece(&f.Piece());
        const engine::Rect grid = f.table->Grid->GetNode().ScreenRect();
        const Vec2 at = c.outsideGrid ? Vec2{f.At().x, grid.yMax() + 20} : f.At();
        Finger finger(0);
        f.Frame({finger.Down(at)});
        f.Frame({finger.MoveBy({c.travel, 0})});
        f.Frame({finger.Up()});
        EXPECT_EQ(f.table->PutCounter(), c.put ? 1 : 0) << c.age << " " << c.travel << " " << c.outsideGrid;
        EXPECT_EQ(bool(piece), !c.put); // put down: its cells are the table's
    }
}

TEST(InputHandler, InDoubleClickModeTheSecondTapWithinHalfASecondPuts) {
    for (const auto& [gap, put] : {std::pair{0.3, true}, std::pair{0.6, false}}) {
        InputFixture f;
        Settings::The().PutMode = Settings::PutModes::DoubleClick;
        f.Idle(1);
        Finger finger(0);
        f.Tap(finger, f.At());
        EXPECT_EQ(f.table->PutCounter(), 0);
        f.Idle(gap);
        f.Tap(finger, f.At());
        EXPECT_EQ(f.table->PutCounter(), put ? 1 : 0) << gap;
    }
}

TEST(InputHandler, AStillLongPressJumpsOnlyInLongClickModeAndItsReleaseIsNoPut) {
    for (const Settings::JumpModes mode : {Settings::JumpModes::LongClick, Settings::JumpModes::Off}) {
        InputFixture f;
        Settings::The().JumpMode = mode;
        f.Idle(1);
        const Vec2 start = f.At();
        const Vec2 target = f.CellCentre({2, 3}) + Vec2{20, -15};
        Finger finger(0);
        f.Frame({finger.Down(target)});
        for (int i = 0; i < 24; ++i) // 0.39 s: not long yet
            f.Frame({finger.Hold()});
        ExpectNear(f.At(), start);
        for (int i = 0; i < 8; ++i)
            f.Frame({finger.Hold()});
        const bool jumps = mode == Settings::JumpModes::LongClick;
        ExpectNear(f.At(), jumps ? f.CellCentre({2, 3}) : start);
        f.Frame({finger.Up()});
        f.Idle(0.2);
        EXPECT_EQ(f.table->PutCounter(), 0);
    }
}

TEST(InputHandler, AFingerOnTheRingTurnsThePieceByItsTravelAroundIt) {
    struct Case {
        Vec2 from; // relative to the piece, on a circle of radius 200
        Vec2 move;
        float angle;
        bool moves;
    };
    for (const Case& c : {Case{{150, 0}, {0, 100}, TURN_OF_100_PX, false},
                          Case{{150, 0}, {0, -100}, 360 - TURN_OF_100_PX, false},
                          Case{{0, -150}, {-100, 0}, 360 - TURN_OF_100_PX, false},
                          Case{{50, 0}, {0, 100}, 0, true}}) { // on the piece: a drag
        InputFixture f;
        Settings::The().RotateMode = Settings::RotateModes::Circle;
        f.AddCircle();
        f.Idle(0.1);
        const Vec2 start = f.At();
        Finger finger(0);
        f.Frame({finger.Down(start + c.from)});
        f.Frame({finger.MoveBy(c.move)});
        EXPECT_NEAR(f.Piece().Angle(), c.angle, 1e-3f) << c.from.x << " " << c.move.y;
        ExpectNear(f.At(), c.moves ? start + c.move : start);
        f.Frame({finger.Up()});
        f.Idle(0.6);
        EXPECT_EQ(f.Piece().Angle(), 0); // back to the nearest quarter
    }
}

TEST(InputHandler, APieceThatCannotTurnIgnoresATurningTouch) {
    InputFixture f;
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    f.AddCircle();
    f.table->CreatePipeAssembly(0, PipeAssemblyTypes::T32_Brick1);
    f.Idle(0.1);
    const Vec2 start = f.At();
    Finger finger(0);
    f.Frame({finger.Down(start + Vec2{150, 0})});
    f.Frame({finger.MoveBy({0, 100})});
    EXPECT_TRUE(f.Piece().ControlInfo.IsRotatingManually);
    EXPECT_EQ(f.Piece().Angle(), 0);
    ExpectNear(f.At(), start);
}

TEST(InputHandler, EachPlayerTurnsTheirPieceFromTheirOwnSideBar) {
    InputFixture f({1080, 1920}, 2);
    Settings::The().RotateMode = Settings::RotateModes::SideBar;
    Settings::The().SideBarLocation = Settings::SideBarLocations::Left;
    f.AddController<controls::RotateBar>({0, 0, 80, 1920});
    auto* right = f.AddController<controls::RotateBar>({1000, 0, 80, 1920});
    right->Location = Settings::SideBarLocations::Right;
    f.Idle(0.1); // the bars take their place on the screen once shown

    Finger a(0), b(1);
    f.Frame({a.Down({1040, 300}), b.Down({40, 300})}); // both far below player 1's piece
    f.Frame({a.MoveBy({0, 100}), b.MoveBy({0, 100})});
    // Passing a piece on its right going up is counter-clockwise, on its left clockwise.
    EXPECT_NEAR(f.Piece(1).Angle(), TURN_OF_100_PX, 1e-3f);
    EXPECT_NEAR(f.Piece(0).Angle(), 360 - TURN_OF_100_PX, 1e-3f);
}

TEST(InputHandler, ASecondFingerTurnsThePieceOnlyInTwoFingersMode) {
    for (const auto mode : {Settings::RotateModes::TwoFingers, Settings::RotateModes::Circle}) {
        InputFixture f;
        Settings::The().RotateMode = mode;
        const Vec2 start = f.At();
        Finger a(0), b(1);
        f.Frame({a.Down(start + Vec2{-100, 0})});
        f.Frame({a.Hold(), b.Down(start + Vec2{100, 0})});
        f.Frame({a.MoveBy({0, -10}), b.MoveBy({0, 100})}); // the faster finger turns it
        const bool turns = mode == Settings::RotateModes::TwoFingers;
        EXPECT_NEAR(f.Piece().Angle(), turns ? TURN_OF_100_PX : 0, 1e-3f);
        ExpectNear(f.At(), start);
        f.Frame({a.Up(), b.Up()});
        f.Idle(0.6);
        EXPECT_EQ(f.Piece().Angle(), 0);
    }
}

TEST(InputHandler, TheLeftButtonIsOneFinger) {
    InputFixture f;
    const Vec2 start = f.At();
    Mouse mouse;
    f.Step(mouse.MoveBy({10, 10})); // no button: no touch
    f.Step(mouse.Press(engine::MouseButton::Left, start + Vec2{0, -200}));
    ExpectNear(f.At(), start);
    f.Step(mouse.MoveBy({30, 20}));
    f.Step(mouse.MoveBy({0, 0}));
    ExpectNear(f.At(), start + Vec2{30, 20});
    f.Step(mouse.Release(engine::MouseButton::Left));
    EXPECT_TRUE(f.Piece().AutoSnappingEnabled());

    // A still click inside the grid puts the piece.
    f.Idle(1);
    f.Step(mouse.Press(engine::MouseButton::Left, f.At()));
    f.Step(mouse.Release(engine::MouseButton::Left));
    EXPECT_EQ(f.table->PutCounter(), 1);
}

TEST(InputHandler, AQuickDragMovesThePieceAllTheWayItsPressFrameIncluded) {
    // Each frame, the press's own included, goes a cell further; the collector gives the frames.
    for (const bool mouse : {true, false}) {
        InputFixture f;
        engine::InputCollector input;
        const Vec2 start = f.At(), cell{f.table->CellSize.x, 0};
        const Vec2 from = start + Vec2{0, -200};
        if (mouse)
            input.MouseButtonChanged(engine::MouseButton::Left, true, from);
        else
            input.FingerDown(7, from, 0);
        for (int frame = 1; frame <= 3; ++frame) {
            const Vec2 to = from + cell * static_cast<float>(frame);
            mouse ? input.MouseMove(to) : input.FingerMove(7, to);
            f.Step(input.NextSnapshot());
        }
        f.Step(input.NextSnapshot()); // still held there
        ExpectNear(f.At(), start + cell * 3);
    }
}

TEST(InputHandler, BesideATouchScreenTheMousePlaysWhileNoFingerIsDown) {
    InputFixture f;
    const Vec2 start = f.At();
    Mouse mouse(true);
    f.Step(mouse.Press(engine::MouseButton::Left, start + Vec2{0, -200}));
    f.Step(mouse.MoveBy({30, 20}));
    ExpectNear(f.At(), start + Vec2{30, 20});

    // A finger that lands while the button is still down has the piece to itself until it lifts.
    Finger finger(0);
    f.Step(WithTouches(mouse.MoveBy({100, 0}), {finger.Down(start)}));
    f.Step(WithTouches(mouse.MoveBy({100, 0}), {finger.MoveBy({0, 40})}));
    ExpectNear(f.At(), start + Vec2{30, 60});
    f.Step(WithTouches(mouse.MoveBy({100, 0}), {finger.Up()}));
    EXPECT_TRUE(f.Piece().AutoSnappingEnabled());
}

TEST(InputHandler, TheRightButtonAndTheWheelTurnInTwoFingersModeOnly) {
    struct Case {
        Settings::RotateModes mode;
        float wheel;
        float angle;
    };
    for (const Case& c :
         {Case{Settings::RotateModes::TwoFingers, 0, TURN_OF_100_PX},
          Case{Settings::RotateModes::TwoFingers, 1, 90}, Case{Settings::RotateModes::TwoFingers, -2, 270},
          Case{Settings::RotateModes::TwoFingers, 0.5f, 0}, Case{Settings::RotateModes::Circle, 0, 0},
          Case{Settings::RotateModes::Circle, 1, 0}}) {
        InputFixture f;
        Settings::The().RotateMode = c.mode;
        const Vec2 start = f.At();
        Mouse mouse;
        if (c.wheel != 0) {
            f.Step(mouse.MoveBy(start));
            f.Step(mouse.Wheel(c.wheel));
        } else {
            // Two fingers 30 pixels apart, right of the piece, going up.
            f.Step(mouse.Press(engine::MouseButton::Right, start + Vec2{100, 0}));
            f.Step(mouse.MoveBy({0, 100}));
        }
        EXPECT_NEAR(f.Piece().Angle(), c.angle, 1e-3f) << int(c.mode) << " " << c.wheel;
        ExpectNear(f.At(), start);
    }
}

TEST(InputHandler, AFingerKeepsThePlayerOfThePieceItLandedNearest) {
    InputFixture f({1080, 1920}, 2);
    const Vec2 p0 = f.At(0), p1 = f.At(1); // player 1's piece is above player 0's
    ASSERT_GT(p1.y - p0.y, 600);
    Finger a(3), b(4), ignored(25);
    f.Frame({a.Down(p1 + Vec2{0, -300}), b.Down(p0 + Vec2{10, 0}), ignored.Down(p0)});
    EXPECT_EQ(f.handler.FingerIDToPlayerIndex[3], 1);
    EXPECT_EQ(f.handler.FingerIDToPlayerIndex[4], 0);
    for (int i = 0; i < 7; ++i) // finger 3 passes over player 0's piece
        f.Frame({a.MoveBy({0, -100}), b.MoveBy({i == 0 ? 20.0f : 0, 0}), ignored.MoveBy({0, 50})});
    ExpectNear(f.At(1), p1 + Vec2{0, -700});
    ExpectNear(f.At(0), p0 + Vec2{20, 0});
    f.Frame({a.Up(), b.Up(), ignored.Up()});

    // Landing more than about 1000 pixels from every piece keeps the finger's last player.
    f.Idle(1);
    const Vec2 p1Now = f.At(1);
    f.Frame({a.Down({540, -2000})});
    f.Frame({a.MoveBy({0, -40})});
    EXPECT_EQ(f.handler.FingerIDToPlayerIndex[3], 1);
    ExpectNear(f.At(1), p1Now + Vec2{0, -40});
}

// Two players' pieces two cells apart lie each in the other's rotate circle. Each player's finger
// on their own piece drags that piece; neither finger turns the other's piece.
TEST(InputHandler, FingersOnTwoPlayersPiecesInEachOthersRingDragTheirOwn) {
    InputFixture f({1080, 1920}, 2);
    Settings::The().RotateMode = Settings::RotateModes::Circle;
    for (int player = 0; player < 2; ++player)
        f.AddController<controls::RotateCircle>({0, 0, 400, 400}, player)->GetNode().SetPivot({0.5f, 0.5f});
    const Vec2 p0 = f.At(0);
    f.Piece(1).GetNode().SetPosition(
        f.table->GetAlignedScreenPositionToCell(p0 + Vec2{0, 2 * f.table->CellSize.y}));
    f.Idle(0.1);
    const Vec2 p1 = f.At(1);
    ASSERT_NEAR(Distance(p0, p1), 2 * f.table->CellSize.y, 1);
    for (const auto& [player, other] : {std::pair{0, 1}, std::pair{1, 0}}) // each in the other's ring
        ASSERT_TRUE(f.handler.RotateControllerList[static_cast<size_t>(other)]->IsPositionGoodForRotation(
            f.At(player)));

    Finger a(0), b(1);
    f.Frame({a.Down(p0), b.Down(p1)});
    EXPECT_EQ(f.handler.FingerIDToPlayerIndex[0], 0);
    EXPECT_EQ(f.handler.FingerIDToPlayerIndex[1], 1);
    for (int i = 0; i < 4; ++i)
        f.Frame({a.MoveBy({-25, 0}), b.MoveBy({25, 0})});
    ExpectNear(f.At(0), p0 - Vec2{100, 0});
    ExpectNear(f.At(1), p1 + Vec2{100, 0});
    f.Frame({a.Up(), b.Up()});
    f.Idle(0.6);
    EXPECT_EQ(f.Piece(0).Angle(), 0);
    EXPECT_EQ(f.Piece(1).Angle(), 0);
}

TEST(InputHandler, APutGoesToThePutOfThePiecesKind) {
    InputFixture f;
    const auto& sounds = testing_support::TableFixture::Sounds();
    // Refused or not, each special sounds its own clip on an empty table.
    f.table->RazorFailAudio = sounds.Find("Error");
    f.table->BombFailAudio = f.table->BombAudio = sounds.Find("ShopFail");
    struct Case {
        PipeAssemblyTypes type;
        const char* clip;
    };
    for (const Case& c :
         {Case{PipeAssemblyTypes::T01_Razor, "Error"}, Case{PipeAssemblyTypes::T39_Bomb, "ShopFail"},
          Case{PipeAssemblyTypes::T02_Recycler, "PutFailSmall"},
          Case{PipeAssemblyTypes::T05_Curve3, "Put"}}) {
        f.table->CreatePipeAssembly(0, c.type);
        f.Idle(1.1);
        Finger finger(0);
        f.Tap(finger, f.At());
        ASSERT_FALSE(f.OneShots().empty());
        EXPECT_EQ(f.OneShots().back(), c.clip) << static_cast<int>(c.type);
    }
}
