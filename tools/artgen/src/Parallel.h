// Spreading independent rows of work over the machine's cores.
#pragma once

#include <functional>

namespace artgen {

/// Calls body(i) once for every i in 0..count-1, on several threads; body
/// must only touch what belongs to its own i (a row of pixels).
void forEachIndex(int count, const std::function<void(int)>& body);

}  // namespace artgen
