// pzm_demo: the engine's demo scene, in a window or headless.
//
//   pzm_demo                         a window (540 x 960)
//   pzm_demo --software              a window with SDL's software renderer
//   pzm_demo --headless --screenshot out.png
//                                    runs the scene on the manual clock,
//                                    taps the button, saves the frame at
//                                    1080 x 1920 and lists the sounds played
//   pzm_demo --screenshot out.png    a window that plays the same script on
//                                    real time, saves one frame and closes
//   --assets DIR                     resource folder (default: the source tree's)

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log.h"
#include "demo_scenes.h"
#include "engine/audio/audio.h"
#include "engine/core/input.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/headless/headless_app.h"
#include "engine/sdl/window_app.h"

namespace {

struct Options {
    bool headless = false;
    bool software = false;
    std::string screenshot;
    std::string assets = PZM_ASSETS_DIR;
};

bool Parse(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--software") {
            out.software = true;
        } else if (arg == "--screenshot" && hasValue) {
            out.screenshot = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            out.assets = argv[++i];
        } else {
            std::fprintf(stderr, "usage: pzm_demo [--headless] [--software] [--screenshot FILE] [--assets DIR]\n");
            return false;
        }
    }
    return true;
}

int RunHeadless(const Options& options) {
    engine::HeadlessApp app;
    if (!app.ok()) return 1;
    engine::Resources::SetRoot(options.assets);
    demo::RegisterDemoScenes();
    engine::SceneManager::LoadSceneAsync("DemoIntro");
    app.StepSeconds(0.5f);   // the intro hands over to the main scene
    app.StepSeconds(1.0f);   // tween sequence and timer run out
    const demo::ScreenPoint button = demo::CentreOnScreen("Canvas/OpenButton");
    if (button.x < 0) {
        std::fprintf(stderr, "the demo scene has no open button\n");
        return 1;
    }
    app.Tap({button.x, button.y});
    app.StepSeconds(0.6f);   // panel scaled in, background faded in
    for (const auto& sound : engine::SoundLog::entries()) {
        std::printf("sound %s at %.3f s\n", sound.clip.c_str(), sound.time);
    }
    if (!options.screenshot.empty() && !app.Screenshot(options.screenshot)) {
        std::fprintf(stderr, "could not write %s\n", options.screenshot.c_str());
        return 1;
    }
    return 0;
}

int RunWindow(const Options& options) {
    engine::WindowOptions window;
    window.title = "PZM engine demo";
    window.softwareRenderer = options.software;
    engine::WindowApp app(window);
    if (!app.ok()) return 1;
    engine::Resources::SetRoot(options.assets);
    demo::RegisterDemoScenes();
    engine::SceneManager::LoadSceneAsync("DemoIntro");
    if (!options.screenshot.empty()) {
        // The headless script on the real clock: tap the button at 1.5 s,
        // save the frame at 2.1 s, close at 2.2 s.
        int step = 0;
        app.runtime().AddFrameHook([&app, &options, &step] {
            const float now = engine::Time::realtimeSinceStartup();
            if (step == 0 && now >= 1.5f) {
                const demo::ScreenPoint button = demo::CentreOnScreen("Canvas/OpenButton");
                engine::Input::InjectTap(button.x, button.y);
                ++step;
            } else if (step == 1 && now >= 2.1f) {
                app.RequestScreenshot(options.screenshot);
                ++step;
            } else if (step == 2 && now >= 2.2f) {
                app.runtime().RequestQuit();
            }
        });
    }
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    base::SetLogSink(base::StderrLogSink());
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    return options.headless ? RunHeadless(options) : RunWindow(options);
}
