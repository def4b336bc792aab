#pragma once

#include "editor/CustomLookAndFeel.h"

// The one CustomLookAndFeel of this plug-in module, shared by every open editor
// of every plug-in instance and installed as the desktop default while any of
// them is open.
//
// An editor calls acquire() for a Handle and keeps it as its first member, so
// that the look-and-feel outlives all of the editor's children (members are
// destroyed in reverse order of declaration):
//
//     class Calvendrio2AudioProcessorEditor : public juce::AudioProcessorEditor, ...
//     {
//         SharedLookAndFeel::Handle lookAndFeel = SharedLookAndFeel::acquire();
//         ...
//
// The first handle creates the look-and-feel and installs it with
// juce::Desktop::setDefaultLookAndFeel. When the last handle goes, the desktop
// default is reset (to JUCE's own) before the object is destroyed, so neither
// the desktop nor any component is ever left with a dangling pointer, and
// editors may open and close in any order without leaking it. If something else
// has installed its own default in the meantime, that one is left in place.
//
// Both steps also clear JUCE's typeface cache: fonts looked up under the
// previous default must be looked up again under the new one.
//
// Message thread only.
class SharedLookAndFeel
{
public:
    // Keeps the shared look-and-feel alive and installed. Movable, not copyable;
    // a moved-from handle holds nothing.
    class Handle
    {
    public:
        Handle (Handle&&) noexcept;
        Handle& operator= (Handle&&) noexcept;
        ~Handle();

        Handle (const Handle&) = delete;
        Handle& operator= (const Handle&) = delete;

        CustomLookAndFeel& get() const noexcept { return *lookAndFeel; }
        CustomLookAndFeel* operator->() const noexcept { return lookAndFeel; }
        bool isValid() const noexcept { return lookAndFeel != nullptr; }

    private:
        friend class SharedLookAndFeel;
        explicit Handle (CustomLookAndFeel&) noexcept;
        void release() noexcept;

        CustomLookAndFeel* lookAndFeel = nullptr;
    };

    static Handle acquire();

    // The live instance, or nullptr while no handle exists.
    static CustomLookAndFeel* getInstance() noexcept;
    static int getNumHandles() noexcept;

    SharedLookAndFeel() = delete;
};
