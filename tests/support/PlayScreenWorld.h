#pragma once
// What a play screen's tests run it in: the application shell's world with a map to come back
// to, the pause dialog (OK resumes, Cancel leaves) and the frame-rate control; and the application
// object, made once the play screen is.

#include "app/DialogPopupWindow.h"
#include "app/EscHandlerWindow.h"
#include "app/FPSController.h"
#include "engine/ui/Button.h"
#include "support/AppWorld.h"

namespace testing_support {

struct PlayScreenWorld : AppWorld {
    app::EscHandlerWindow* map = canvas->AddChild("Map")->AddComponent<app::EscHandlerWindow>();
    engine::Node* dialogNode = canvas->AddChild("PausePopupWindow");
    app::DialogPopupWindow* pause = dialogNode->AddComponent<app::DialogPopupWindow>(
        app::DialogPopupParts{nullptr, dialogNode->AddChild("OK")->AddComponent<engine::Button>(),
                              dialogNode->AddChild("Cancel")->AddComponent<engine::Button>()});
    app::FPSController* fps = canvas->AddComponent<app::FPSController>(pacing, nullptr, nullptr);

    app::ProgramGlobal* MakeGlobal(app::EscHandlerWindow* gameWindow) {
        app::ProgramGlobalScene setup;
        setup.GameWindow = gameWindow;
        setup.MapWindow = map;
        setup.FPSController = fps;
        return MakeProgramGlobal(std::move(setup));
    }
};

} // namespace testing_support
