/*
 * Creates one CustomLookAndFeel for the first handle and destroys it with the last. acquire()
 * raises the count in the shared state and release() lowers it; moving a handle hands its share
 * over without changing the count. The count has no lock, so both rely on the message thread.
 */
#include "editor/SharedLookAndFeel.h"

#include <memory>
#include <utility>

namespace
{
// Held as a plain pointer on purpose: a handle leaked past shutdown must not
// have its look-and-feel destroyed during static destruction, after JUCE.
struct SharedState
{
    CustomLookAndFeel* instance = nullptr;
    int numHandles = 0;
};

SharedState& state() noexcept
{
    static SharedState shared;
    return shared;
}
} // namespace

SharedLookAndFeel::Handle SharedLookAndFeel::acquire()
{
    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& shared = state();

    if (shared.numHandles == 0)
    {
        shared.instance = std::make_unique<CustomLookAndFeel>().release();
        juce::Typeface::clearTypefaceCache();
        juce::Desktop::getInstance().setDefaultLookAndFeel (shared.instance);
    }

    // Counted only once the object exists, so a constructor that throws leaves the count at zero
    // and the next call tries again.
    ++shared.numHandles;
    return Handle (*shared.instance);
}

CustomLookAndFeel* SharedLookAndFeel::getInstance() noexcept
{
    return state().instance;
}

int SharedLookAndFeel::getNumHandles() noexcept
{
    return state().numHandles;
}

SharedLookAndFeel::Handle::Handle (CustomLookAndFeel& shared) noexcept
    : lookAndFeel (&shared)
{
}

SharedLookAndFeel::Handle::Handle (Handle&& other) noexcept
    : lookAndFeel (std::exchange (other.lookAndFeel, nullptr))
{
}

SharedLookAndFeel::Handle& SharedLookAndFeel::Handle::operator= (Handle&& other) noexcept
{
    if (this != &other)
    {
        // Gives up this handle's own share first; without the self-check above, that could destroy
        // the very object being assigned.
        release();
        lookAndFeel = std::exchange (other.lookAndFeel, nullptr);
    }

    return *this;
}

SharedLookAndFeel::Handle::~Handle()
{
    release();
}

void SharedLookAndFeel::Handle::release() noexcept
{
    // Emptying the handle before anything else means a moved-from or already released one returns
    // here and is never counted twice.
    if (std::exchange (lookAndFeel, nullptr) == nullptr)
        return;

    JUCE_ASSERT_MESSAGE_MANAGER_IS_LOCKED
    auto& shared = state();
    jassert (shared.numHandles > 0);

    if (--shared.numHandles > 0)
        return;

    // Owns the object until the function returns, so it is deleted only after the desktop has
    // stopped using it.
    std::unique_ptr<CustomLookAndFeel> last (std::exchange (shared.instance, nullptr));
    auto& desktop = juce::Desktop::getInstance();
    juce::Typeface::clearTypefaceCache();

    if (&desktop.getDefaultLookAndFeel() == last.get())
        desktop.setDefaultLookAndFeel (nullptr);
}
