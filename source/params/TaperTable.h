#pragma once

#include <array>

// A precomputed curve of 1024 points that turns a normalised position into a
// value (hertz, a linear gain, a pan law...) with one interpolated read instead
// of a call to pow, exp or log. Entries are computed in double and stored as
// float; a lookup blends two neighbours in double and rounds once, so the top
// entry of an exponential curve is exactly its end value.
class taperTable
{
public:
    static constexpr int kCount = 1024;

    // Shape codes. The plug-in's own parameters use exponential and decibels;
    // the others serve the manager as a general component.
    enum Shape : int
    {
        exponential = 800,   // a * (b / a)^u
        logCurve = 810,      // (log10 (0.9 u + 0.1) + 1) * b, entry 0 is 0
        decibels = 812,      // gain from a dB to b dB, entry 0 is silence
        panLeft = 820,       // equal-power pan law, 1 -> 0
        panRight = 821,      // equal-power pan law, 0 -> 1
        dbFader = 830,       // 20 log10 (u) / (a * b) + 1 in [0, 1]
        sineBipolar = 840,   // sin ((u - 0.5) pi), -1 -> 1
        sineQuarter = 842,   // sin (u pi / 2)
        cosineQuarter = 843, // cos (u pi / 2)
        sineSquared = 845    // sin^2 (u pi / 2)
    };

    // Zero-filled; a table with no shape built reads 0 everywhere.
    taperTable() noexcept;

    // Fills entries 0..1023 from a to b with u = i / 1023 and copies entry 1023
    // into 1024, so a read at the very top never leaves the array. An unknown
    // shape code leaves the entries as they are.
    void build (int shape, float a, float b) noexcept;

    // Position p in [0, 1]: x = 1023 p, blend of entries floor(x) and floor(x) + 1.
    // Positions outside [0, 1] read the nearest end, NaN reads the bottom.
    float lookup (float position) const noexcept;

    int count() const noexcept { return kCount; }
    float entry (int i) const noexcept;

private:
    std::array<float, kCount + 1> values{};
};
