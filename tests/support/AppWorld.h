#pragma once
// What the application shell's tests run in: a scene with a canvas (scaler and event system), the
// fake device and the other services, a sound manager on the null audio device, and helpers to
// step frames, press the back key and count the clicks that sounded.

#include "app/ProgramGlobal.h"
#include "audio/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Scene.h"
#include "engine/device/FramePacing.h"
#include "engine/device/Services.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "support/FakeDevice.h"
#include "support/LogCapture.h"
#include "support/RecordingTextureSource.h"
#include "support/SettingsScope.h"
#include "support/TempFiles.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace testing_support {

inline engine::AudioClip TestClip(std::string name) {
    return engine::AudioClip(std::move(name), std::vector<float>(100, 0.25f), 1000);
}

struct AppWorld {
    static constexpr float FRAME = 1.0f / 60;

    SettingsScope settingsScope;
    LogCapture log;
    FakeDevice device;
    engine::device::FramePacing pacing;
    RecordingTextureSource textures;
    engine::NullAudioDevice audio;
    engine::device::Services services{device, pacing, textures, audio, 1, true};
    engine::AudioClip button = TestClip("Button"), close = TestClip("Close"),
                      valueChanged = TestClip("ValueChanged"), error = TestClip("Error");
    engine::Scene scene{{1080, 1920}};
    engine::Node* canvas = MakeCanvas(scene);
    audio::SoundManager* sounds = MakeSoundManager(*canvas, audio);

    AppWorld() {
        // Each test keeps its files in a folder of its own.
        device.dataFolder = TempPath("data");
        std::filesystem::remove_all(device.dataFolder);
        std::filesystem::create_directories(device.dataFolder);
    }

    void Step(engine::InputSnapshot input = {}) {
        scene.SetInput(std::move(input));
        scene.Step(FRAME);
    }
    void StepWithBackKey() {
        engine::InputSnapshot input;
        input.backKey = true;
        Step(input);
    }
    // One-shot sounds of the clip since the events were last cleared.
    int Played(const std::string& clip) const {
        const auto& events = audio.Events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) {
            return e.kind == engine::NullAudioDevice::EventKind::OneShot && e.clip == clip;
        }));
    }
    std::string SettingsFile() const { return device.dataFolder + "/Settings.xml"; }

    // The application object with the test's clips and whatever else the test sets up; the
    // references it misses are logged, as they would be in a scene without them.
    app::ProgramGlobal* MakeProgramGlobal(app::ProgramGlobalScene setup = {}) {
        setup.ButtonAudio = &button;
        setup.ButtonCloseAudio = &close;
        setup.ValueChangedAudio = &valueChanged;
        setup.ErrorAudio = &error;
        return canvas->AddComponent<app::ProgramGlobal>(services, std::move(setup));
    }

private:
    static engine::Node* MakeCanvas(engine::Scene& s) {
        engine::Node* node = s.Root().AddChild("Canvas");
        node->AddComponent<engine::CanvasScaler>()->Configure({1080, 1920}, 1);
        node->AddComponent<engine::EventSystem>();
        return node;
    }
    static audio::SoundManager* MakeSoundManager(engine::Node& parent, engine::NullAudioDevice& device) {
        engine::Node* node = parent.AddChild("SoundManager");
        auto* source = node->AddChild("Source")->AddComponent<engine::AudioSource>(device);
        return node->AddComponent<audio::SoundManager>(source);
    }
};

} // namespace testing_support
