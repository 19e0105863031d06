#pragma once
// The live parameter view of debug mode: over the play screen, the numbers that steer the game as
// they are this frame (how full and how blocked the table is, the help level and the pool the
// pieces come from, the put counter, the bonus on the table and the next one with their
// countdowns, lives, time, score) and the frame's timing. F1 hides it and shows it again. The
// figures carry the names the state dump gives them (--dump-state), so the two read alike.

#include "common/CommonComponent.h"

#include <string>
#include <vector>

namespace engine {
class Label;
struct Time;
namespace device {
class FramePacing;
}
} // namespace engine
namespace app {
class FPSController;
}
namespace table {
class TableUI;
}

namespace content {

struct ParameterFigure {
    std::string name, value;
};

// The measured frame rate and the one asked for, beside the table's own figures.
struct FrameTiming {
    float measuredFPS = 0;
    double askedFrameSeconds = 0;
};

std::vector<ParameterFigure> ParameterFigures(const table::TableUI& table, const engine::Time& time,
                                              const FrameTiming& timing);

class ParameterView : public common::CommonComponent {
public:
    // The panel shows the figures' names and values; the view lies on a node that stays shown, to
    // hear F1.
    ParameterView(table::TableUI& table, engine::Node& panel, engine::Label& names, engine::Label& values,
                  app::FPSController* fps, engine::device::FramePacing& pacing);

    // The figures as shown, a line each.
    const engine::Label& Names() const { return *names; }
    const engine::Label& Values() const { return *values; }

    // F1 flips it; it shows only in debug mode.
    bool Open = true;

protected:
    void Update() override;

private:
    engine::Ref<table::TableUI> table;
    engine::Ref<engine::Node> panel;
    engine::Ref<engine::Label> names, values;
    engine::Ref<app::FPSController> fps;
    engine::device::FramePacing& pacing;
};

// The view in the top left corner of the play screen's window node, over everything in it.
ParameterView* BuildParameterView(engine::Node& window, table::TableUI& table, app::FPSController* fps,
                                  engine::device::FramePacing& pacing);

} // namespace content
