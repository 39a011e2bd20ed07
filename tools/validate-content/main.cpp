// validate-content: checks the game's tables under a content folder and
// lists every problem; exits 1 when there is one.
#include <iostream>

#include "ContentValidator.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: validate-content CONTENT_DIR\n";
        return 2;
    }
    const auto problems = ValidateContentDir(argv[1]);
    for (const ContentProblem& p : problems) std::cout << p.Text() << "\n";
    if (!problems.empty()) {
        std::cout << problems.size() << " problem(s) in " << argv[1] << "\n";
        return 1;
    }
    std::cout << "content OK: " << argv[1] << "\n";
    return 0;
}
