#pragma once
// Reads how long a sound file plays from its headers, without decoding it.
#include <optional>
#include <string>

namespace engine {

/// Length in seconds of a WAV (RIFF) or Ogg Vorbis file; none when the file
/// is missing or not one of those.
std::optional<double> ReadClipDuration(const std::string& file);

}  // namespace engine
