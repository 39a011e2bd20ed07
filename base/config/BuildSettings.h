// The build settings of the game (config/build.json): which server each
// package identifier talks to, the values the client and the server must
// share (port, default message key, cipher salt and IV, registration code)
// and the platform-login and advert settings. Read once at start, by the
// client and by the reference server. None of these values is ever logged.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct TapTapSettings {
  std::string ClientID;
  std::string ClientToken;
  std::string ServerURL;
};

struct PangleSettings {
  std::string AppId;
  std::string RewardSlotId;
};

struct BuildSettings {
  std::map<std::string, std::string, std::less<>> Servers;  // package identifier -> IPv4 address
  std::uint16_t Port = 0;
  std::string PublicKey;  // default message key until the key exchange: 3 ASCII letters
  std::array<std::uint8_t, 16> Salt{};
  std::array<std::uint8_t, 16> IV{};
  std::string RegisterCode;  // 4 digits shared with the server
  TapTapSettings TapTap;
  PangleSettings Pangle;

  /// The server address of packageId, or nothing for an identifier the build does not know.
  std::optional<std::string> ServerFor(std::string_view packageId) const;

  /// Reads and checks the settings file; nothing, with error naming the file and the missing or ill-typed key.
  static std::optional<BuildSettings> Read(const std::filesystem::path& file, std::string& error);
  /// Checks settings given as JSON text; nothing, with error naming the missing or ill-typed key.
  static std::optional<BuildSettings> Parse(std::string_view jsonText, std::string& error);
};
