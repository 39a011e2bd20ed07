#pragma once
// Table texts for tests: a fixture folder under tests/data/tables, where
// "ResConfig/<table>" reads <table>.json, plus texts given inline. A table
// neither names is an empty array, so every load can reach its end.
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tables/ConfigTables.h"
#include "tests/unit/engine/support/TestApp.h"

namespace tables_testing {

inline std::string TablesDataDir() { return engine::testing::TestDataDir() + "/tables"; }

/// `inlineTexts` maps a table name to its text and wins over the folder.
inline TableSource FixtureSource(const std::string& folder, std::map<std::string, std::string> inlineTexts = {}) {
    const std::string dir = folder.empty() ? "" : TablesDataDir() + "/" + folder;
    return [dir, inlineTexts = std::move(inlineTexts)](std::string_view path) -> std::optional<std::string> {
        std::string name(path.substr(path.rfind('/') + 1));
        if (auto it = inlineTexts.find(name); it != inlineTexts.end()) return it->second;
        if (!dir.empty()) {
            std::ifstream file(dir + "/" + name + ".json");
            if (file) {
                std::ostringstream text;
                text << file.rdbuf();
                return text.str();
            }
        }
        return std::string("[]");
    };
}

}  // namespace tables_testing
