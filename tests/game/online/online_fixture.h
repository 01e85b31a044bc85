#pragma once
// The online pieces in a headless engine: a fresh persistent-data folder, the
// desktop host (which records every call), the toast template, and a scene
// holding "NetClient", "AdsManager" and a "NickName" label, as the game's
// scenes do. Network waits step real frames against real loopback peers,
// bounded by a frame count.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "content/templates.h"
#include "engine/core/core.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/toast_registry.h"
#include "game/online/ads_manager.h"
#include "game/online/net_client.h"
#include "game/online/online_settings.h"
#include "host/desktop_host.h"
#include "logic/game_environment.h"
#include "net/net_settings.h"
#include "tests/base/temp_folder.h"

namespace onlinetest {

inline constexpr float kFrame = 1.0f / 60.0f;

// Which service objects a scene holds.
struct SceneServices {
    bool netClient = true;
    bool adsManager = true;
    bool nickNameLabel = true;
};

inline void BuildServices(const SceneServices& services) {
    if (services.netClient) engine::CreateObject("NetClient")->AddComponent<NetClient>();
    if (services.adsManager) engine::CreateObject("AdsManager")->AddComponent<AdsManager>();
    if (services.nickNameLabel) {
        engine::GameObject* label = engine::CreateObject("NickName");
        engine::EnsureRectTransform(label);
        label->AddComponent<engine::Label>();
    }
}

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The shipped language files in zh_cn, whose texts are the game's own
        // byte for byte, so the tests pin them exactly.
        engine::Paths::SetStreamingAssets(PZM_ASSETS_DIR);
        engine::Paths::SetPersistentData(data_.path().string());
        PZMGame::SetDataFolders({PZM_ASSETS_DIR, data_.path()});
        auto desktop = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{data_.path(), "zh_cn"});
        desktop_ = desktop.get();
        previousHost_ = host::InstallHost(std::move(desktop));
        runtime_ = std::make_unique<engine::Runtime>();
        content::RegisterMessageTemplate();
    }

    void TearDown() override {
        runtime_.reset();
        online::SetNetSettings(std::nullopt);
        online::SetTransportOptions(std::nullopt);
        host::InstallHost(std::move(previousHost_));
        PZMGame::SetDataFolders({".", "."});
    }

    // The development settings with another API base.
    static net::NetSettings SettingsFor(const std::string& apiBase) {
        net::NetSettings settings = net::DefaultNetSettings();
        settings.apiBase = apiBase;
        return settings;
    }
    void UseApiBase(const std::string& apiBase) { online::SetNetSettings(SettingsFor(apiBase)); }

    // Registers and loads a scene of services; returns once it is in place.
    void LoadScene(const std::string& name, SceneServices services = {}) {
        engine::SceneManager::Register(name, [services] { BuildServices(services); });
        engine::SceneManager::LoadSceneAsync(name);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime_->Frame(kFrame);
    }

    // Steps frames (each with a short real pause, so loopback peers get to
    // answer) until done() holds; false if it never did within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            runtime_->Frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool WaitUntilIdle() {
        return RunUntil([] { return NetClient::Shared() != nullptr && !NetClient::Shared()->IsBusy; });
    }

    static std::string NickNameText() {
        engine::GameObject* object = engine::GameObject::Find("NickName");
        return object ? object->GetComponent<engine::Label>()->text : std::string("<no NickName>");
    }
    static std::vector<std::string> Toasts() { return pzmtoast::VisibleTexts(); }
    // The calls since the last look, leaving out the language queries that
    // every screen text makes.
    std::vector<host::HostCall> TakeCallsBesidesLanguage() {
        std::vector<host::HostCall> calls = desktop_->TakeCalls();
        std::erase_if(calls, [](const host::HostCall& call) { return call.method == "currentDeviceLanguage"; });
        return calls;
    }
    std::vector<host::HostCall> HostCalls(const std::string& method) const {
        std::vector<host::HostCall> found;
        for (const auto& call : desktop_->calls())
            if (call.method == method) found.push_back(call);
        return found;
    }

    base::ScopedLogCapture log_;
    base::testing::TempFolder data_;
    host::DesktopHost* desktop_ = nullptr;
    std::unique_ptr<engine::Runtime> runtime_;

private:
    std::unique_ptr<host::NativeHost> previousHost_;
};

}  // namespace onlinetest
