// The plug-in's window as a Windows host shows it: the editor opens at a size
// of its own and draws itself, its dark background and its light controls
// and texts, into a desktop window (read back from the screen, as a user
// would see it). The screen image lands in the scratch folder
// (editor-VST3.png, ...) for a person to look at.
#include "HostedFormats.h"
#include "PluginPaths.h"

#include <gtest/gtest.h>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstdint>
#include <vector>

using namespace calvendrio_test;

namespace
{
class HostedEditor : public ::testing::TestWithParam<HostedFormat>
{
};

struct Shares
{
    double background = 0.0, light = 0.0;
};

// What part of the screen rectangle shows the editor's background colour
// (0x1f1f1f) and what part shows light pixels (controls and texts); the
// rectangle's pixels go into `image`.
Shares sharesOnScreen (const RECT& area, juce::Image& image)
{
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0)
        return {};

    HDC screen = GetDC (nullptr);
    HDC memory = CreateCompatibleDC (screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);

    Shares shares;
    const auto* pixels = static_cast<const std::uint32_t*> (bits);
    const auto count = (size_t) width * (size_t) height;
    image = juce::Image (juce::Image::RGB, width, height, false);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y,
                              juce::Colour (0xff000000u | pixels[(size_t) y * (size_t) width + (size_t) x]));
    size_t background = 0, light = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const int r = (int) ((pixels[i] >> 16) & 0xff), g = (int) ((pixels[i] >> 8) & 0xff),
                  b = (int) (pixels[i] & 0xff);
        if (std::abs (r - 0x1f) <= 2 && std::abs (g - 0x1f) <= 2 && std::abs (b - 0x1f) <= 2)
            ++background;
        else if (r > 0xc0 && g > 0xc0 && b > 0xc0)
            ++light;
    }
    shares.background = (double) background / (double) count;
    shares.light = (double) light / (double) count;

    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return shares;
}
} // namespace

TEST_P (HostedEditor, OpensAndDrawsItselfInAWindow)
{
    std::string error;
    auto plugin = loadPlugin (GetParam(), error);
    ASSERT_NE (plugin, nullptr) << error;

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    EXPECT_GE (editor->getWidth(), 450);
    EXPECT_GE (editor->getHeight(), 150);

    editor->setTopLeftPosition (20, 20);
    editor->addToDesktop (0);
    editor->setVisible (true);
    editor->toFront (false);
    pumpMessages (1500);

    auto* window = static_cast<HWND> (editor->getWindowHandle());
    ASSERT_NE (window, nullptr);
    RECT area{};
    ASSERT_TRUE (GetWindowRect (window, &area));
    juce::Image screen;
    const auto shares = sharesOnScreen (area, screen);
    const auto snapshot =
        juce::File (paths::scratchFolder).getChildFile ("editor-" + juce::String (GetParam().name) + ".png");
    snapshot.getParentDirectory().createDirectory();
    snapshot.deleteFile();
    if (juce::FileOutputStream stream (snapshot); stream.openedOk())
        juce::PNGImageFormat().writeImageToStream (screen, stream);
    std::printf ("[ %s ] editor %dx%d: %.1f %% background, %.1f %% light\n", GetParam().name,
                 editor->getWidth(), editor->getHeight(), 100.0 * shares.background, 100.0 * shares.light);
    EXPECT_GT (shares.background, 0.3) << "the editor's background is not on the screen";
    EXPECT_GT (shares.light, 0.005) << "no controls or texts are on the screen";

    editor.reset();
    pumpMessages (50);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor, ::testing::ValuesIn (hostedFormats()), printName);
