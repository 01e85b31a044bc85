#pragma once
// Points the game's data folders at fresh temporary folders for one test: an
// empty persistent-data folder and a streaming-assets folder the test fills.

#include <gtest/gtest.h>

#include <fstream>

#include "logic/game_environment.h"
#include "tests/base/temp_folder.h"

namespace PZMGame::testing {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetDataFolders({assets_.path(), data_.path()});
        SetCameraView(CameraView{5, 1080, 1920});
    }
    void TearDown() override { SetDataFolders({".", "."}); }

    void WriteAsset(const std::string& relative, const std::string& text) {
        const auto path = assets_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    base::testing::TempFolder assets_;
    base::testing::TempFolder data_;
};

}  // namespace PZMGame::testing
