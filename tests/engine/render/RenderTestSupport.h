#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/render/ImageConversion.h"
#include "engine/testing/World.h"

namespace rendertest {

// An assets folder of the test's own, inside the world's data folder, with
// writers for the files the loaders read.
class TestAssets {
public:
    explicit TestAssets(const engine::testing::World& world) : _folder(world.dataPath() + "/assets") {
        engine::Application::SetAssetsPath(_folder);
    }

    void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
        ASSERT_TRUE(engine::Files::WriteBytes(Prepare(relative), bytes));
    }
    void WriteText(const std::string& relative, std::string_view text) const {
        ASSERT_TRUE(engine::Files::WriteText(Prepare(relative), text));
    }
    // A transparent PNG of the given size.
    void WritePng(const std::string& relative, int width, int height) const {
        WriteBytes(relative, engine::ImageConversion::EncodeToPNG(engine::Texture2D(width, height)));
    }

private:
    std::string Prepare(const std::string& relative) const {
        const std::string file = _folder + "/" + relative;
        engine::Files::CreateFolder(file.substr(0, file.rfind('/')));
        return file;
    }

    std::string _folder;
};

} // namespace rendertest
