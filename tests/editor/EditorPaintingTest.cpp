// What the window draws of live state: the LFO dot and the preset box.

#include "EditorTestSupport.h"

using namespace EditorTest;

namespace
{
// Renders the editor and its children afresh on each call, at its current size, so two calls can
// be compared to see what a state change did to the picture.
juce::Image paintOf (Calvendrio2AudioProcessorEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, false);
    return image;
}

void runBlocks (Calvendrio2AudioProcessor& processor, int numBlocks)
{
    // 480 samples are 10 ms at the 48 kHz the test prepares, so a call with three blocks moves the
    // LFO on by 30 ms.
    juce::AudioBuffer<float> buffer (2, 480);
    juce::MidiBuffer midi;
    for (int i = 0; i < numBlocks; ++i)
    {
        // processBlock works in place, so without this the output of one block would be the input
        // of the next.
        buffer.clear();
        processor.processBlock (buffer, midi);
    }
}
} // namespace

TEST (EditorPainting, TheLfoDotShowsTheLfoOutput)
{
    Calvendrio2AudioProcessor processor;
    processor.setParameterNotifyingHost (ParamIndex::lfoRate, 1.0f);
    processor.setRateAndBufferSizeDetails (48000.0, 480);
    processor.prepareToPlay (48000.0, 480);
    OpenEditor editor (processor);

    const auto background = juce::Colour (0xff1f1f1fu);
    const auto foreground = juce::Colour (0xffe7e7e7u);

    // Over the LFO's swing the dot runs from invisible (at -1) to 0.8 (at +1).
    auto lowest = 1.0f, highest = -1.0f;
    // Twelve steps of 30 ms cover 0.36 s, which at the highest LFO rate is enough to see both
    // sides of the swing.
    for (int step = 0; step < 12; ++step)
    {
        runBlocks (processor, 3);
        const auto lfo = processor.getLastLfoValue();
        lowest = juce::jmin (lowest, lfo);
        highest = juce::jmax (highest, lfo);
        // An LFO value of 0 gives alpha 0.5 * 0.8 = 0.4, so the expected red is 31 + 0.4 * (231 -
        // 31) = 111. At +1 it is 191.
        const auto alpha = (float) (juce::jlimit (0.0, 1.0, ((double) lfo + 1.0) * 0.5) * 0.8);
        const auto expected = background.overlaidWith (foreground.withAlpha (alpha));

        // The dot's centre at 900 x 300: (cx - 20u + u/2, 10u + u/2).
        const auto pixel = paintOf (*editor).getPixelAt (274, 94);
        // Both colours are greys, so red stands for all three channels. The margin of 3 absorbs
        // 8-bit rounding in the blend.
        EXPECT_NEAR (pixel.getRed(), expected.getRed(), 3) << "LFO at " << lfo;
    }

    // Without these two checks an LFO stuck at one value would pass the loop above.
    EXPECT_LT (lowest, -0.5f);
    EXPECT_GT (highest, 0.5f);
}

TEST (EditorPainting, ThePresetBoxShowsTheCurrentName)
{
    Calvendrio2AudioProcessor processor;
    OpenEditor editor (processor);
    const auto box = editor->getPresetButton().getBounds();
    const auto before = paintOf (*editor).getClippedImage (box);

    // Set directly on the processor, with no tick or message in between, so nothing but the paint
    // itself can pick up the new name.
    processor.currentPresetName = "A Different Name";
    const auto after = paintOf (*editor).getClippedImage (box);

    int differing = 0;
    for (int y = 0; y < box.getHeight(); ++y)
        for (int x = 0; x < box.getWidth(); ++x)
            differing += before.getPixelAt (x, y) != after.getPixelAt (x, y) ? 1 : 0;

    EXPECT_GT (differing, 50) << "the name is drawn from the processor at every paint";
}

TEST (EditorPainting, TheProcessorOpensThisEditor)
{
    Calvendrio2AudioProcessor processor;
    // createEditor hands over ownership. The pointer is declared after the processor, so the
    // editor is destroyed first, while the processor it refers to still exists.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());

    // The plug-in formats and the standalone app all show what createEditor makes.
    EXPECT_NE (dynamic_cast<Calvendrio2AudioProcessorEditor*> (editor.get()), nullptr);
    EXPECT_TRUE (processor.hasEditor());
}
