#pragma once
// The game tables as the server reads them: the same "ResConfig/<table>"
// files the client ships, from the content folder, so both sides judge by
// the same numbers.
#include <filesystem>
#include <memory>
#include <string>

class ConfigTables;
struct ServerSettings;

/// Every table from contentDir/ResConfig/<table>.json; null, with error saying which table and why, when one
/// is missing or broken.
std::unique_ptr<ConfigTables> LoadServerTables(const std::filesystem::path& contentDir, std::string& error);

/// What in settings names a row the tables lack (a starter item, recipe or the first main task); empty when
/// every name is there. Checked at start, so a typo stops the server instead of every character creation.
std::string SettingsMismatch(const ServerSettings& settings, const ConfigTables& tables);
