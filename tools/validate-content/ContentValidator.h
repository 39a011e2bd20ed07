#pragma once
// Checks the game's content. The 43 tables: every table reads into its
// record type, no key of a keyed table repeats, no key names a field that
// does not exist, and every cross-reference resolves (maps to monster sets,
// cages, monsters, skills, bullets, moves and buffs; every item list to
// items; story ids; level ranges; the ids the client itself relies on; a
// map's scene to a scene file). The
// node files: every scene and template reads and builds with every component
// of the game registered, and the theme parses; what a file may say is the
// content loader's to know, the checks here only find the files and collect.
// A walkable scene also keeps every point the walker arrives at on its
// ground and out of its colliders (WalkableScenes.h).
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tables/ConfigTables.h"

/// One problem: of a table, by table, 1-based row (0 = the table) and field;
/// or of a scene, template or the theme, by file, node path (with the
/// component, when the problem is in one) and field.
struct ContentProblem {
    std::string table;
    size_t row = 0;
    std::string field;
    std::string message;
    std::string file;   // "Scenes/Boot.json"; empty for a table
    std::string where;  // "GameRoot/Canvas/System/DynamicWnd/DynamicWnd"; empty for the whole file

    /// "ItemCfg row 3, field ResolveHarvest: ..." or
    /// "Scenes/Boot.json: GameRoot/Canvas/System/DynamicWnd/DynamicWnd.txtTips: ...".
    std::string Text() const;
};

/// Whether the content holds a scene of this name ("Battle_Plot").
using SceneLookup = std::function<bool(const std::string& sceneName)>;

/// Every problem of the tables that `source` serves; with `scenes`, also
/// every map whose SceneName names no scene.
std::vector<ContentProblem> ValidateContent(const TableSource& source, const SceneLookup& scenes = nullptr);
/// Every problem of the tables under "ResConfig/" of the content folders
/// (looked up in order, the first folder with the file wins, as in the game).
std::vector<ContentProblem> ValidateTables(const std::vector<std::string>& roots);
/// Every problem of the theme ("UI/Theme"), the scenes ("Scenes/**.json")
/// and the templates ("Prefab/**.json") of the content folders, with every
/// engine and game component registered.
std::vector<ContentProblem> ValidateNodeFiles(const std::vector<std::string>& roots);
/// Resource paths (no extension) of the scenes and templates of the content
/// folders, sorted, each once.
std::vector<std::string> NodeTreeFiles(const std::vector<std::string>& roots);
