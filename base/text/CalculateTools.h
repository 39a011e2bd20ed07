#pragma once
// The quality factor that scales equipment and treasure attributes.

class CalculateTools {
public:
    /// 1 + (5 - itemQuality) * -0.03 in single precision: 1.0 at quality 5,
    /// 0.88 at quality 1, above 1 for qualities above 5.
    static float CalculateAttribute(int itemQuality);
};
