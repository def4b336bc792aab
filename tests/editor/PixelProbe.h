#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

// Small helpers for checking drawings pixel by pixel.
namespace PixelProbe
{
// A transparent image of the given size with the component drawn into it.
inline juce::Image render (juce::Component& component, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt ((float) component.getWidth() * scale),
                       juce::roundToInt ((float) component.getHeight() * scale), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    component.paintEntireComponent (g, true);
    return image;
}

// The pixel whose area holds the point at the given distance from the centre,
// in the direction of the angle (radians clockwise from twelve o'clock).
inline juce::Colour atPolar (const juce::Image& image, juce::Point<float> centre, float angle, float radius)
{
    const auto x = centre.x + radius * std::sin (angle);
    const auto y = centre.y - radius * std::cos (angle);
    return image.getPixelAt ((int) std::floor (x), (int) std::floor (y));
}

// Two colours whose channels differ by no more than the tolerance.
inline bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance &&
           std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance &&
           std::abs (a.getAlpha() - b.getAlpha()) <= tolerance;
}

inline bool sameImage (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

inline int maxAlpha (const juce::Image& image)
{
    int result = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            result = juce::jmax (result, (int) image.getPixelAt (x, y).getAlpha());

    return result;
}

// Writes a PNG into the build folder's snapshots/ for a person to look at.
inline bool writeSnapshot (const juce::Image& image, const juce::String& name)
{
    const juce::File folder (CALVENDRIO_SNAPSHOT_DIR);

    if (!folder.createDirectory())
        return false;

    auto file = folder.getChildFile (name + ".png");
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat png;
    return stream.openedOk() && png.writeImageToStream (image, stream);
}
} // namespace PixelProbe
