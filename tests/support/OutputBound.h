#pragma once

// The loudest output the gains allow, for input samples within plus or minus
// kInputPeak. Tests that feed random audio and random settings check against
// it; anything louder is a fault, not a loud setting.
//
// - Input Drive tops out at +3 dB, a gain of 1.41254, so the dry signal is at
//   most D = 1.41254 * kInputPeak.
// - Every line input passes the soft clip, which holds it to plus or minus 1.
//   A line writes ramps between successive clipped inputs and reads by linear
//   interpolation, so its output stays within plus or minus 1 as well (Loop
//   clamps what it re-records to the same range).
// - Each repeat then passes the low cut and the high cut. For any input within
//   plus or minus 1 the cascade's output is bounded by the sum of the absolute
//   values of its impulse response. Over Low Cut 100 to 1500 Hz, high-cut
//   frequencies 200 to 8000 Hz (capped at 0.45 times the rate) and rates of
//   44.1, 48 and 96 kHz, that sum peaks at 2.489 (Low Cut at 100 Hz, 44.1 kHz),
//   so the wet signal is at most F = 2.489.
// - Mix at fraction m scales wet by 1 - (m - 1)^2 and dry by 1 - m^2. The
//   largest F (1 - (m - 1)^2) + D (1 - m^2) is at m = F / (F + D) and equals
//   F^2 / (F + D) + D = 3.000 for kInputPeak 1.
// - Output Level multiplies both by at most 1.41254 (+3 dB): 4.238.
// - Width mixes L and R with weights that are both positive and sum to 1, so
//   neither output exceeds the larger of the two.
//
// The filter figure holds for settings that stay put. Between blocks the
// cutoffs move (the high cut follows the delay time, automation moves the low
// cut), and a section keeping its old history under new coefficients once
// rang out far beyond it; a retune now carries the history over
// (RetuneCarryOver), and the soak's peaks stay near 2.5 to 3.
//
// The bound adds 0.26 (6 %) to 4.238 for float rounding in the coefficients
// and the sums, which move these figures by parts in a million, with room to
// spare.
namespace testsupport
{
constexpr float kInputPeak = 1.0f;
constexpr float kOutputBound = 4.5f;
} // namespace testsupport
