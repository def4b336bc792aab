#include "PixelProbe.h"

#include "editor/SharedLookAndFeel.h"
#include "editor/vwPresetButton.h"
#include "editor/vwSlider.h"
#include "ui/UiColours.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
// Stands in for the editor as it will use the look-and-feel: the handle is its
// first member, so it outlives the knob and the switch; it sits in a real
// window, so the desktop tells it when the default look-and-feel changes.
struct StandInEditor : juce::Component
{
    StandInEditor()
    {
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        knob.setValue (5.0);
        knob.setBounds (0, 0, 63, 63);
        button.buttonStyle = vwPresetButton::switchStyle;
        button.setBounds (70, 20, 36, 18);
        addAndMakeVisible (knob);
        addAndMakeVisible (button);
        setSize (120, 63);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (UiColours::backgroundColour);
        g.setColour (UiColours::foregroundColour);
        g.drawText ("Calvendrio", getLocalBounds(), juce::Justification::bottomRight);
    }

    SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
    vwSlider knob;
    vwPresetButton button;
};

// Stands in for a processor: owns at most one editor at a time.
struct Owner
{
    std::unique_ptr<StandInEditor> editor;
};

bool desktopUsesSharedLookAndFeel()
{
    return &juce::Desktop::getInstance().getDefaultLookAndFeel() == SharedLookAndFeel::getInstance();
}
} // namespace

TEST (SharedLookAndFeel, EditorsOfTwoOwnersOpenAndCloseInAnyOrder)
{
    // "+A" opens owner A's editor, "-A" closes it.
    const char* const orders[] = {
        "+A +B -A -B", "+A +B -B -A", "+A -A +B -B +A -A", "+A +B -A +A -B +B -A -B", "+B +A -A +A -B -A",
    };

    for (const auto* order : orders)
    {
        SCOPED_TRACE (order);
        std::map<char, Owner> owners;
        int open = 0;
        juce::Image reference;

        for (const auto& step : juce::StringArray::fromTokens (order, false))
        {
            auto& owner = owners[(char) step[1]];

            if (step[0] == '+')
            {
                owner.editor = std::make_unique<StandInEditor>();
                ++open;
            }
            else
            {
                owner.editor.reset();
                --open;
            }

            EXPECT_EQ (SharedLookAndFeel::getNumHandles(), open);
            EXPECT_EQ (SharedLookAndFeel::getInstance() != nullptr, open > 0);
            EXPECT_EQ (desktopUsesSharedLookAndFeel(), open > 0);

            // Every editor still open draws exactly as the first one did.
            for (auto& entry : owners)
            {
                if (entry.second.editor == nullptr)
                    continue;

                const auto image = PixelProbe::render (*entry.second.editor);

                if (!reference.isValid())
                    reference = image;

                EXPECT_TRUE (PixelProbe::sameImage (image, reference)) << "editor " << entry.first;
            }
        }

        EXPECT_EQ (SharedLookAndFeel::getNumHandles(), 0);
        EXPECT_EQ (SharedLookAndFeel::getInstance(), nullptr);
        EXPECT_EQ (dynamic_cast<CustomLookAndFeel*> (&juce::Desktop::getInstance().getDefaultLookAndFeel()),
                   nullptr);
    }
}

TEST (SharedLookAndFeel, MovedHandleKeepsItAlive)
{
    auto first = SharedLookAndFeel::acquire();
    auto* instance = &first.get();
    auto moved = std::move (first);

    EXPECT_FALSE (first.isValid());
    EXPECT_EQ (&moved.get(), instance);
    EXPECT_EQ (SharedLookAndFeel::getNumHandles(), 1);

    moved = SharedLookAndFeel::acquire(); // releases the old reference, keeps the instance
    EXPECT_EQ (SharedLookAndFeel::getNumHandles(), 1);
    EXPECT_EQ (SharedLookAndFeel::getInstance(), instance);
}

TEST (SharedLookAndFeel, LeavesSomeoneElsesDefaultInPlace)
{
    juce::LookAndFeel_V4 other;

    {
        auto handle = SharedLookAndFeel::acquire();
        juce::Desktop::getInstance().setDefaultLookAndFeel (&other);
    }

    EXPECT_EQ (&juce::Desktop::getInstance().getDefaultLookAndFeel(), &other);
    juce::Desktop::getInstance().setDefaultLookAndFeel (nullptr);
}
