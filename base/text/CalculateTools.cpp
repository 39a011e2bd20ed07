#include "base/text/CalculateTools.h"

float CalculateTools::CalculateAttribute(int itemQuality) {
    // The difference in 64 bits: no overflow at the extreme ints.
    const long long steps = 5 - static_cast<long long>(itemQuality);
    return 1.0f + static_cast<float>(steps) * -0.03f;
}
