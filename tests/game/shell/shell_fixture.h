#pragma once
// Fixtures for the shell's tests: fresh data folders, the desktop host, and a
// headless runtime that steps fixed 1/60 s frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/paths.h"
#include "host/desktop_host.h"
#include "logic/game_environment.h"
#include "tests/base/temp_folder.h"

namespace shelltest {

// Empty streaming-assets and persistent-data folders and a desktop host.
class HostFixture : public ::testing::Test {
protected:
    void SetUp() override {
        PointFoldersAt(assets_.path());
        auto desktop = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{data_.path(), "en"});
        desktop_ = desktop.get();
        previousHost_ = host::InstallHost(std::move(desktop));
    }
    void TearDown() override {
        host::InstallHost(std::move(previousHost_));
        PZMGame::SetDataFolders({".", "."});
    }

    // Streaming assets from the repository instead of the test's own folder.
    void UseShippedAssets() { PointFoldersAt(PZM_ASSETS_DIR); }

    void SetDeviceLanguage(std::string code) { desktop_->SetLanguage(std::move(code)); }

    void WriteAsset(const std::string& relative, const std::string& text) {
        const auto path = assets_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void RemoveAsset(const std::string& relative) { std::filesystem::remove(assets_ / relative); }

    base::testing::TempFolder assets_;
    base::testing::TempFolder data_;
    host::DesktopHost* desktop_ = nullptr;

private:
    void PointFoldersAt(const std::filesystem::path& streaming) {
        engine::Paths::SetStreamingAssets(streaming.string());
        engine::Paths::SetPersistentData(data_.path().string());
        PZMGame::SetDataFolders({streaming, data_.path()});
    }
    std::unique_ptr<host::NativeHost> previousHost_;
};

}  // namespace shelltest

namespace shelltest {

// Counts how often its object is destroyed.
class DestroyCounter : public engine::Component {
public:
    explicit DestroyCounter(int* count) : count_(count) {}

protected:
    void OnDestroy() override { ++*count_; }

private:
    int* count_;
};

}  // namespace shelltest
