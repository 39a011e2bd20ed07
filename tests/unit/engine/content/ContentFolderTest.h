#pragma once
// A private content folder, the only one of the current resources, that a
// test writes templates and themes into (removed afterwards).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/content/Resources.h"

namespace engine::testing {

class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumt-content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        resources = std::make_unique<Resources>(std::vector<std::string>{root.string()});
        Resources::SetCurrent(resources.get());
    }
    void TearDown() override {
        Resources::SetCurrent(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    /// Writes `text` as the content file "<path>.json".
    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    std::filesystem::path root;
    std::unique_ptr<Resources> resources;
};

}  // namespace engine::testing
