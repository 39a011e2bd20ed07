// How platform services hand their errors to whoever owns the log. The
// services never log on their own: the app wires a reporter to the engine's
// developer log, tests capture the texts.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

/// Receives one error text; must never be handed secret values.
using ErrorReporter = std::function<void(std::string_view message)>;

/// Passes message to reporter, or to standard error when no reporter is set.
void ReportError(const ErrorReporter& reporter, std::string_view message);

}  // namespace engine
