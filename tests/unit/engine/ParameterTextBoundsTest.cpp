// Text buffers belong to the caller: whatever the value, no text operation may
// write past the size it documents, and every text it writes is terminated.

#include "ParamTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

namespace
{
// A control character that the formatted numbers, units and names do not contain, so a byte that
// still holds it counts as untouched.
constexpr char kGuard = '\x7f';
// Larger than the longest tested length plus its terminator (201), so an overrun lands in bytes
// that can still be inspected.
constexpr int kBufferSize = 256;

// Non-finite values, magnitudes that print very long (FLT_MAX has 39 digits before the point), a
// negative zero, and 16 and -1, which lie just outside the divisions 0..15.
const float kHostileValues[] = {
    std::numeric_limits<float>::quiet_NaN(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    1e30f,
    -1e30f,
    FLT_MAX,
    -FLT_MAX,
    1e-30f,
    -0.0f,
    7.5f,
    16.0f,
    -1.0f,
};

// Covers negative and zero lengths and both sides of the points where the text changes: 4 and 5
// for the millisecond unit, 8 and 9 for short and long names.
const int kLengths[] = { -5, -1, 0, 1, 2, 3, 4, 5, 8, 9, 12, 40, 200 };

// Runs `write` on a guarded buffer and checks that nothing at or beyond
// `allowed` changed, and that a terminator sits inside the allowed part.
void expectBounded (const std::function<void (char*)>& write, int allowed, const std::string& what)
{
    std::array<char, kBufferSize> buffer;
    buffer.fill (kGuard);
    write (buffer.data());

    // A negative allowance means that no byte may change, so the scan then starts at 0. The ASSERT
    // leaves this helper at the first bad byte instead of reporting up to 256 of them.
    for (int i = allowed < 0 ? 0 : allowed; i < kBufferSize; ++i)
        ASSERT_EQ (kGuard, buffer[static_cast<size_t> (i)]) << what << ": byte " << i << " was written";

    if (allowed > 0)
    {
        const auto end = buffer.begin() + allowed;
        // The search stops at the allowance, so a zero byte further on would not count as the
        // terminator.
        EXPECT_NE (end, std::find (buffer.begin(), end, '\0')) << what << ": no terminator";
    }
}

// Every manager and slot worth trying: the plug-in's parameters unsynced and
// synced, and one slot of each other kind, also synced where it can be.
struct Target
{
    // Points into the fixture, which owns the managers and outlives its target list.
    const vw_paramManager* manager;
    int index;
    std::string name;
};

// GoogleTest builds a new fixture for each test, so the managers and the pointers to them in
// `targets` belong to one test alone.
class TextBounds : public ::testing::Test
{
protected:
    void SetUp() override
    {
        syncedPlugin.setSynced (ParamIndex::delayTime1, true);
        syncedPlugin.setSynced (ParamIndex::delayTime2, true);
        // Requests sync on every slot without asking its kind; a kind that cannot sync simply
        // stays as it was.
        for (int i = 0; i < KindsIndex::count; ++i)
            syncedKinds.setSynced (i, true);

        // Runs from -1 up to and including count, so an undefined index on either side is tried
        // with every text operation as well.
        for (int i = -1; i <= ParamIndex::count; ++i)
        {
            targets.push_back ({ &plugin, i, "plug-in " + std::to_string (i) });
            targets.push_back ({ &syncedPlugin, i, "synced plug-in " + std::to_string (i) });
        }
        for (int i = 0; i < KindsIndex::count; ++i)
        {
            targets.push_back ({ &kinds, i, "kinds " + std::to_string (i) });
            targets.push_back ({ &syncedKinds, i, "synced kinds " + std::to_string (i) });
        }
    }

    ParameterManager plugin, syncedPlugin;
    KindsManager kinds, syncedKinds;
    std::vector<Target> targets;
};
} // namespace

// For formatValue the length includes the terminator: length 12 allows 11 characters and the zero,
// and length 0 allows no write at all.
TEST_F (TextBounds, FormatValueStaysInsideMaxLength)
{
    for (const auto& t : targets)
        for (const float value : kHostileValues)
            for (const int length : kLengths)
                expectBounded ([&] (char* b) { t.manager->formatValue (t.index, b, value, length); }, length,
                               t.name + " formatValue " + std::to_string (value) + " length " +
                                   std::to_string (length));
}

// This call takes no length, so its callers must always provide eight bytes, whatever the value
// is.
TEST_F (TextBounds, FormatNormalizedValueStaysInsideEight)
{
    for (const auto& t : targets)
        for (const float value : kHostileValues)
            expectBounded ([&] (char* b) { t.manager->formatNormalizedValue (t.index, b, value); }, 8,
                           t.name + " formatNormalizedValue " + std::to_string (value));
}

TEST_F (TextBounds, UnitNameAndCompactTextsStayInsideMaxLengthPlusOne)
{
    for (const auto& t : targets)
        for (const int length : kLengths)
        {
            // Here the length counts characters without the terminator: length 3 needs 4 bytes,
            // length 0 still writes the terminator, and a negative length writes nothing. Mixing
            // this up with formatValue's rule would be off by one.
            const int allowed = length < 0 ? 0 : length + 1;
            const std::string suffix = " length " + std::to_string (length);
            expectBounded ([&] (char* b) { t.manager->getUnitText (t.index, b, length); }, allowed,
                           t.name + " getUnitText" + suffix);
            expectBounded ([&] (char* b) { t.manager->getNameText (t.index, b, length); }, allowed,
                           t.name + " getNameText" + suffix);
            expectBounded ([&] (char* b) { t.manager->getCompactValueText (t.index, b, length); }, allowed,
                           t.name + " getCompactValueText" + suffix);
        }
}

TEST_F (TextBounds, FormatMillisecondsStaysInsideMaxLengthPlusOne)
{
    // No index is involved, so one manager is enough and only values and lengths vary.
    for (const float value : kHostileValues)
        for (const int length : kLengths)
            expectBounded (
                [&] (char* b) { plugin.formatMilliseconds (b, value, length); }, length < 0 ? 0 : length + 1,
                "formatMilliseconds " + std::to_string (value) + " length " + std::to_string (length));
}

TEST_F (TextBounds, StoredHostileValuesStayInsideEveryTextBuffer)
{
    // setRealValue stores its value unclamped, so hostile reals reach the
    // stored-value texts too.
    for (const float value : kHostileValues)
    {
        ParameterManager written;
        KindsManager writtenKinds;
        for (int i = 0; i < ParamIndex::count; ++i)
            written.setRealValue (i, value);
        for (int i = 0; i < KindsIndex::count; ++i)
            writtenKinds.setRealValue (i, value);

        // Both pointers are cast to the base class because the braced list needs one common
        // element type.
        for (const vw_paramManager* manager : { static_cast<const vw_paramManager*> (&written),
                                                static_cast<const vw_paramManager*> (&writtenKinds) })
            for (int i = 0; i < ParamIndex::count; ++i)
            {
                const std::string what = std::to_string (i) + " holding " + std::to_string (value);
                // The three calls follow three size rules: 12 bytes including the terminator, 12
                // characters plus a terminator, and a fixed 9 bytes for eight characters such as
                // "0.500000" and their terminator.
                expectBounded ([&] (char* b) { manager->getValueText (i, b, 12); }, 12, what);
                expectBounded ([&] (char* b) { manager->getCompactValueText (i, b, 12); }, 13, what);
                expectBounded ([&] (char* b) { manager->getNormalizedText (i, b); }, 9, what);
                EXPECT_FALSE (std::isnan (manager->getProcessValue (i))) << what;
            }
    }
}

TEST_F (TextBounds, NullBuffersAreIgnored)
{
    // These calls have no result to compare; returning without touching the null pointer is the
    // check.
    plugin.formatValue (0, nullptr, 1.0f, 12);
    plugin.getUnitText (0, nullptr, 12);
    plugin.getNameText (0, nullptr, 12);
    plugin.getCompactValueText (0, nullptr, 12);
    plugin.getNormalizedText (0, nullptr);
    plugin.formatMilliseconds (nullptr, 10.0f, 12);
    float value = 3.0f;
    EXPECT_FALSE (plugin.parseValue (ParamIndex::mix, nullptr, value));
    // Null text leaves the value as it was, unlike unreadable text, which still gets the old value
    // clamped.
    EXPECT_EQ (3.0f, value);
}
