// One run of the generator over a manifest.
#pragma once

#include <filesystem>
#include <iosfwd>

namespace artgen {

struct RunOptions {
    std::filesystem::path manifest;
    std::filesystem::path outDir;
    bool force = false;  // regenerate even what the build record says is current
};

/// Generates every asset of the manifest into the output folder. Faulty
/// entries are reported to errors and skipped; the others are still written.
/// Returns the number of faulty entries (0 = success), or -1 when the
/// manifest itself cannot be used.
int runManifest(const RunOptions& options, std::ostream& log, std::ostream& errors);

}  // namespace artgen
