// validate-content: checks the game's content in one or more content folders
// and lists every problem; exits 1 when there is one.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ContentValidator.h"

namespace {

constexpr const char* kUsage =
    "usage: validate-content [--tables-only] CONTENT_DIR...\n"
    "\n"
    "Checks the tables (ResConfig/), the theme (UI/Theme.json), the scenes\n"
    "(Scenes/) and the templates (Prefab/) of the content folders, which are\n"
    "looked up in order as the game does: the first folder that has a file\n"
    "wins. Give the checked-in content first, then the generated pictures and\n"
    "sounds, e.g. validate-content content build/content\n"
    "\n"
    "  --tables-only  check the tables only\n"
    "  -h, --help     print this and exit\n"
    "\n"
    "Prints each problem with its file (or table), node path (or row) and\n"
    "field. Exit status: 0 when the content is OK, 1 when it has problems,\n"
    "2 on bad usage.\n";

// Hands back the status instead of exiting, so main can print the reason and leave in one return.
// The text goes to stderr, which keeps stdout for the problem list, the verdict and a requested
// --help.
int BadUsage(const std::string& why) {
    std::cerr << "validate-content: " << why << "\n" << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool tablesOnly = false;
    std::vector<std::string> roots;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are handled left to right and the first decisive one wins: "--help nosuch"
        // prints the usage and returns 0, while "nosuch --help" returns 2 when there is no folder
        // nosuch.
        if (arg == "-h" || arg == "--help") {
            std::cout << kUsage;
            return 0;
        }
        // The order of these tests matters: whatever still starts with a dash after the known
        // options is refused before the folder test, so a folder named "-x" has to be given as
        // "./-x".
        if (arg == "--tables-only") tablesOnly = true;
        else if (arg.rfind("-", 0) == 0) return BadUsage("unknown option " + arg);
        else if (!std::filesystem::is_directory(arg)) return BadUsage("no content folder at " + arg);
        else roots.push_back(arg);
    }
    if (roots.empty()) return BadUsage("name at least one content folder");

    auto problems = ValidateTables(roots);
    if (!tablesOnly) {
        auto files = ValidateNodeFiles(roots);
        problems.insert(problems.end(), files.begin(), files.end());
    }
    std::string folders;
    // The separator is chosen before the append, so only later folders get a blank in front:
    // "content", then "content build/content".
    for (const std::string& root : roots) folders += (folders.empty() ? "" : " ") + root;
    for (const ContentProblem& p : problems) std::cout << p.Text() << "\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in " << folders << "\n";
        return 1;
    }
    std::cout << "content OK: " << folders << "\n";
    return 0;
}
