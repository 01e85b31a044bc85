#pragma once
// The whole game headless (the real content, the engine's software renderer,
// the desktop host) against a real pzm_server process on a loopback port.
// The game finds the server through "server.ini" in its data folder, with an
// access token and signing wrapper of the test's own, so any trace of them in
// a log can be told from chance.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/log.h"
#include "engine/core/core.h"
#include "game/common/toast_registry.h"
#include "game/online/ads_manager.h"
#include "game/online/net_client.h"
#include "game/online/online_settings.h"
#include "host/desktop/stand_in_ads.h"
#include "host/desktop_host.h"
#include "logic/preference_keys.h"
#include "tests/game/play/game_scene_harness.h"
#include "tests/net/support/test_server.h"

namespace onlinee2e {

inline constexpr const char* kToken = "0b7e53a1-9c4d-4f2e-8a6b-3d5c7e9f1a2b";
inline constexpr const char* kPrefix = "Qv7!kP";
inline constexpr const char* kSuffix = "x~";

namespace keys = PZMGame::PreferenceKeys;

class OnlineGameTest : public ::testing::Test, public PZMGame::testing::GameSceneHarness {
protected:
    // The server's own ad intervals; 0 leaves the pacing to the game.
    explicit OnlineGameTest(std::vector<std::string> serverArgs = {"--reward-interval", "0",
                                                                   "--interstitial-interval", "0"})
        : serverArgs_(std::move(serverArgs)) {}

    void SetUp() override {
        std::vector<std::string> args = serverArgs_;
        args.insert(args.end(), {"--verbose", "--token", kToken, "--sign-prefix", kPrefix, "--sign-suffix", kSuffix});
        server_ = std::make_unique<net::testing::TestServer>(args, database_);
        ASSERT_TRUE(server_->Running()) << server_->Error();
        WriteServerIni(kPrefix);
        online::SetNetSettings(std::nullopt);  // read from the data folder, as the app does
        auto desktop = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{data_.path(), "zh_cn"});
        desktop_ = desktop.get();
        previousHost_ = host::InstallHost(std::move(desktop));
        ASSERT_TRUE(Start());
    }

    void TearDown() override {
        Stop();
        host::InstallHost(std::move(previousHost_));
        online::SetNetSettings(std::nullopt);
    }

    void WriteServerIni(const std::string& prefix) {
        std::ofstream(data_ / "server.ini") << "api_base=" << server_->ApiBase() << "\ntoken=" << kToken
                                            << "\nsign_prefix=" << prefix << "\nsign_suffix=" << kSuffix << "\n";
    }

    void UseStandInAds(float seconds) { host::InstallStandInAds(*desktop_, {host::StandInAdMode::Overlay, seconds}); }

    // Frames with a short real pause each, so the server gets to answer.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    bool WaitUntilIdle() {
        return RunUntil([] { return NetClient::Shared() != nullptr && !NetClient::Shared()->IsBusy; });
    }

    void LoadScene(const std::string& name) {
        engine::SceneManager::LoadSceneAsync(name);
        Frames(2);
    }
    // The home scene, until the player is registered.
    bool RegisterAtHome() {
        LoadScene("HomeScene");
        return RunUntil([] { return !PZMGame::PlayerPrefs().GetString(keys::kNickname).empty(); });
    }

    std::vector<host::HostCall> HostCalls(const std::string& method) const {
        std::vector<host::HostCall> found;
        for (const auto& call : desktop_->calls())
            if (call.method == method) found.push_back(call);
        return found;
    }
    static std::vector<std::string> Toasts() { return pzmtoast::VisibleTexts(); }
    static std::string Pref(const char* key) { return PZMGame::PlayerPrefs().GetString(key); }

    // Requests the server has answered with 200, by endpoint.
    int ServedOk(const std::string& endpoint) const {
        const std::string log = server_->Log(), line = "POST /api/v1/" + endpoint + " 200";
        int count = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
        return count;
    }
    // The ad types of the views the server recorded, oldest first.
    std::vector<int> ReportedAdTypes() const {
        std::vector<int> types;
        for (const auto& row : net::testing::QueryRows(server_->Database(), "SELECT ad_type FROM ad_views ORDER BY id"))
            types.push_back(std::stoi(row[0]));
        return types;
    }

    base::ScopedLogCapture log_;  // the whole session's debug log
    std::string database_;        // --db of the server: empty for a SQLite file of its own
    std::unique_ptr<net::testing::TestServer> server_;
    host::DesktopHost* desktop_ = nullptr;

private:
    std::vector<std::string> serverArgs_;
    std::unique_ptr<host::NativeHost> previousHost_;
};

}  // namespace onlinee2e
