#include "engine/platform/ErrorReporter.h"

#include <iostream>

namespace engine {

void ReportError(const ErrorReporter& reporter, std::string_view message) {
    if (reporter) {
        reporter(message);
        return;
    }
    // Without a reporter an error must still be seen somewhere.
    std::cerr << "lumt: " << message << '\n';
}

}  // namespace engine
