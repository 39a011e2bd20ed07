// artgen: draws and synthesises every picture and sound the game ships,
// from a data-driven manifest. See tools/artgen/README.md.
#include <iostream>
#include <string_view>

#include "Run.h"

namespace {

constexpr std::string_view kUsage = "usage: artgen --manifest FILE --out DIR [--force]\n";

}  // namespace

int main(int argc, char** argv) {
    artgen::RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A value is taken together with its flag. A flag left last without one fails the bound
        // check and ends in the error branch.
        if (arg == "--manifest" && i + 1 < argc) {
            options.manifest = argv[++i];
        } else if (arg == "--out" && i + 1 < argc) {
            options.outDir = argv[++i];
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "artgen: unexpected argument '" << arg << "'\n" << kUsage;
            return 2;
        }
    }
    if (options.manifest.empty() || options.outDir.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Exit codes: 0 when the run returns zero, 1 for another result, and 2 for bad or missing
    // arguments, which are caught before any work starts.
    return artgen::runManifest(options, std::cout, std::cerr) == 0 ? 0 : 1;
}
