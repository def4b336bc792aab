#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <limits>

// The host's transport as the soak plays it: mostly a plausible tempo that
// wanders, now and then no position at all, no tempo, or a tempo no plug-in
// can use (zero, negative, NaN, infinite). Audio thread only: it is changed
// between blocks and read inside them.
class SoakPlayHead final : public juce::AudioPlayHead
{
public:
    explicit SoakPlayHead (juce::int64 seed)
        : random (seed)
    {
    }

    // Called before each block.
    void nextBlock() noexcept
    {
        const int roll = random.nextInt (100);
        mode = roll < 90 ? Mode::tempo : static_cast<Mode> (1 + random.nextInt (3));

        if (mode == Mode::tempo && random.nextInt (20) == 0)
            bpm = 40.0 + 200.0 * random.nextDouble();

        if (mode == Mode::unusableTempo)
        {
            const double unusable[] = { 0.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity() };
            badBpm = unusable[random.nextInt (4)];
        }
    }

    juce::Optional<PositionInfo> getPosition() const override
    {
        if (mode == Mode::noPosition)
            return {};

        PositionInfo info;
        if (mode == Mode::tempo)
            info.setBpm (bpm);
        else if (mode == Mode::unusableTempo)
            info.setBpm (badBpm);
        return info;
    }

private:
    enum class Mode
    {
        tempo,
        noPosition,
        noTempo,
        unusableTempo
    };

    juce::Random random;
    Mode mode = Mode::tempo;
    double bpm = 120.0;
    double badBpm = 0.0;
};
