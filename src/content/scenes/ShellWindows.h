#pragma once
// The layouts of the application's windows, built in code as a scene editor would hold them. Each
// builder adds its window, hidden or not as the application object decides, under the canvas.

#include "engine/device/Device.h"
#include "engine/device/FramePacing.h"

namespace engine {
class Node;
}
namespace app {
class AboutWindow;
class DialogPopupWindow;
class FPSController;
class ParentalControlPopupWindow;
class SettingsWindow;
class ShareHelper;
} // namespace app

namespace content {

app::SettingsWindow* BuildSettingsWindow(engine::Node& canvas);
app::ParentalControlPopupWindow* BuildParentalGate(engine::Node& canvas);
// The about window's news line links to the web page; links open behind the gate.
app::AboutWindow* BuildAboutWindow(engine::Node& canvas, engine::device::Device& device,
                                   app::ParentalControlPopupWindow* gate);
// The play screen's pause dialog: its text shows the station's number, {0}.
app::DialogPopupWindow* BuildPauseDialog(engine::Node& canvas);
// What the share helper shows over its overlay after a share on a desktop.
void BuildDesktopShareNotice(engine::Node& canvas, app::ShareHelper& helper);
// The measured frame rate in a corner of the screen, shown only when asked for.
app::FPSController* BuildFPSController(engine::Node& canvas, engine::device::FramePacing& pacing, bool shown);

} // namespace content
