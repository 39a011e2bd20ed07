#pragma once
// A headless app with a private content folder the test writes clips,
// controllers and sheets into (removed afterwards).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"
#include "tests/unit/engine/support/TestApp.h"

namespace engine::testing {

class AnimTest : public ::testing::Test {
protected:
    AnimTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumt-anim-XXXXXX").string();
        if (mkdtemp(pattern.data())) m_Root = pattern;
        TestAppOptions options;
        options.screen = {40, 40};
        options.extraRoots = {m_Root};
        m_App = std::make_unique<TestApp>(options);
    }
    ~AnimTest() override {
        m_App.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
    }

    /// Writes `text` as the content file "<path>.json" of the private folder.
    void WriteContent(const std::string& path, const std::string& text) {
        const std::filesystem::path file = std::filesystem::path(m_Root) / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    TestApp& T() { return *m_App; }
    World& GetWorld() { return m_App->app().GetWorld(); }

private:
    std::string m_Root;
    std::unique_ptr<TestApp> m_App;
};

/// Expects `parse` to refuse the JSON `text` with a ContentError whose message holds `message`.
template <class Parse>
void ExpectContentError(const char* text, const char* message, Parse parse) {
    SCOPED_TRACE(text);
    try {
        parse(nlohmann::json::parse(text));
        ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
}

}  // namespace engine::testing
