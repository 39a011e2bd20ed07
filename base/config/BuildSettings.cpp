/*
 * Turns the settings file into a checked BuildSettings, or into one line of error text. Read loads
 * the file and passes its bytes to Parse, and FromJson then fetches the keys one after another
 * through small typed readers built on At. The first bad key throws a SettingError, which Parse
 * catches and Read prefixes with the file name. A caller therefore gets complete settings or none,
 * and learns of one fault at a time.
 */
#include "base/config/BuildSettings.h"

#include "engine/platform/Base64.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/platform/UserDirs.h"

#include <algorithm>
#include <arpa/inet.h>
#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// Thrown only inside Parse, which turns it into the error text.
struct SettingError {
  std::string message;
};

// Marked as not returning, so the readers can go on after a check without an else. A message
// reads: key "serverPort" must be an integer from 1 to 65535.
[[noreturn]] void Fail(std::string_view key, std::string_view expected) {
  throw SettingError{"key \"" + std::string(key) + "\" must be " + std::string(expected)};
}

// The value at a dotted path such as "tapTap.clientId".
const Json& At(const Json& root, std::string_view path) {
  // Goes down one part per round. For "tapTap.clientId" the dot is at 6, so the first part is
  // "tapTap"; start becomes 7 and the rest, "clientId", is the last part.
  const Json* node = &root;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = path.find('.', start);
    const std::string part(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
    const auto found = node->find(part);
    if (found == node->end()) {
      throw SettingError{"missing key \"" + std::string(path) + "\""};
    }
    node = &*found;
    if (dot == std::string_view::npos) {
      return *node;
    }
    // Checked before going deeper, so a plain value in the middle of a path is reported as the
    // wrong type and not as a missing key.
    if (!node->is_object()) {
      Fail(path.substr(0, dot), "an object");
    }
    start = dot + 1;
  }
}

std::string Text(const Json& root, std::string_view path) {
  const Json& value = At(root, path);
  // The type test must stand first: get_ref throws an exception of the JSON library on a value
  // that is no string.
  if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
    Fail(path, "a non-empty text");
  }
  return value.get<std::string>();
}

std::int64_t Integer(const Json& root, std::string_view path, std::int64_t min, std::int64_t max) {
  const Json& value = At(root, path);
  // Both 80.0 and the quoted "80" are refused, as neither is stored as an integer.
  if (!value.is_number_integer() || value < min || value > max) {
    Fail(path, "an integer from " + std::to_string(min) + " to " + std::to_string(max));
  }
  return value.get<std::int64_t>();
}

std::array<std::uint8_t, 16> Block16(const Json& root, std::string_view path) {
  const std::optional<std::vector<std::uint8_t>> bytes = engine::DecodeBase64(Text(root, path));
  std::array<std::uint8_t, 16> block{};
  // The size must match before the copy, which writes into a fixed array. Sixteen bytes make six
  // Base64 groups of four characters, hence the 24 in the message.
  if (!bytes || bytes->size() != block.size()) {
    Fail(path, "16 bytes as 24-character Base64");
  }
  std::copy(bytes->begin(), bytes->end(), block.begin());
  return block;
}

// Accepts four-part dotted addresses; a host name such as "localhost" fails, as no lookup is made.
bool IsIpv4(const std::string& text) {
  in_addr address{};
  return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::map<std::string, std::string, std::less<>> Servers(const Json& root) {
  const Json& servers = At(root, "serverAddress");
  if (!servers.is_object()) {
    Fail("serverAddress", "an object of package identifier to IPv4 address");
  }
  std::map<std::string, std::string, std::less<>> result;
  // Walks the entries directly because package identifiers contain dots: At would split
  // "com.ozy.lumt" into three nested keys.
  for (const auto& [packageId, address] : servers.items()) {
    const std::string key = "serverAddress." + packageId;
    if (!engine::IsValidPackageId(packageId)) {
      throw SettingError{"key \"" + key + "\" is not a package identifier (letters, digits, '.', '_', '-')"};
    }
    if (!address.is_string() || !IsIpv4(address.get<std::string>())) {
      Fail(key, "an IPv4 address such as \"127.0.0.1\"");
    }
    result.emplace(packageId, address.get<std::string>());
  }
  return result;
}

std::string RegisterCode(const Json& root) {
  std::string code = Text(root, "registrationCode");
  // Kept as text so that leading zeros survive: "0042" passes, while the bare number 42 already
  // fails in Text.
  if (code.size() != 4 || !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    Fail("registrationCode", "a text of 4 digits");
  }
  return code;
}

std::string MessageKey(const Json& root) {
  std::string key = Text(root, "messageKey");
  // Compares ranges by hand so that the answer doesn't depend on the locale.
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (key.size() != 3 || !std::all_of(key.begin(), key.end(), isLetter)) {
    Fail("messageKey", "a text of 3 ASCII letters");
  }
  return key;
}

std::string Url(const Json& root, std::string_view path) {
  std::string url = Text(root, path);
  // rfind with position 0 tests the start of the text alone; what follows the scheme isn't
  // checked.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Fail(path, "an http:// or https:// address");
  }
  return url;
}

BuildSettings FromJson(const Json& root) {
  if (!root.is_object()) {
    throw SettingError{"the settings must be a JSON object"};
  }
  BuildSettings settings;
  settings.Servers = Servers(root);
  // The range check makes the narrowing cast lossless.
  settings.Port = static_cast<std::uint16_t>(Integer(root, "serverPort", 1, 65535));
  settings.PublicKey = MessageKey(root);
  settings.Salt = Block16(root, "cipherSalt");
  settings.IV = Block16(root, "cipherIV");
  settings.RegisterCode = RegisterCode(root);
  settings.TapTap.ClientID = Text(root, "tapTap.clientId");
  settings.TapTap.ClientToken = Text(root, "tapTap.clientToken");
  settings.TapTap.ServerURL = Url(root, "tapTap.serverUrl");
  settings.Pangle.AppId = Text(root, "pangle.appId");
  settings.Pangle.RewardSlotId = Text(root, "pangle.rewardSlotId");
  return settings;
}

}  // namespace

std::optional<std::string> BuildSettings::ServerFor(std::string_view packageId) const {
  // The map's transparent comparison lets it search by string_view without building a string.
  const auto found = Servers.find(packageId);
  if (found == Servers.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::optional<BuildSettings> BuildSettings::Parse(std::string_view jsonText, std::string& error) {
  // The last argument turns the parser's exceptions off, so bad JSON comes back as a discarded
  // value.
  const Json root = Json::parse(jsonText, nullptr, false);
  if (root.is_discarded()) {
    error = "not valid JSON";
    return std::nullopt;
  }
  try {
    return FromJson(root);
  } catch (const SettingError& failure) {
    error = failure.message;
    return std::nullopt;
  }
}

std::optional<BuildSettings> BuildSettings::Read(const std::filesystem::path& file, std::string& error) {
  const engine::FileReadResult read = engine::ReadWholeFile(file, engine::SymbolicLinks::Follow);
  if (read.status != engine::FileReadResult::Status::Read) {
    error = "build settings " + file.string() + ": " +
            (read.status == engine::FileReadResult::Status::Missing ? std::string("file not found") : read.error);
    return std::nullopt;
  }
  std::optional<BuildSettings> settings = Parse(read.bytes, error);
  if (!settings) {
    // Puts the file in front of the text Parse left in error.
    error = "build settings " + file.string() + ": " + error;
  }
  return settings;
}
