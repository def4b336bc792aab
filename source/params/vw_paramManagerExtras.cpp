// Stepping by one unit, random values and snapshot groups.

#include "params/ParamMath.h"
#include "params/vw_paramManager.h"

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;
}

float vw_paramManager::stepTarget (const Slot& slot, bool up) const noexcept
{
    const Shape shape = shapeOf (slot);
    const ParamKind::Rules& rules = ParamKind::rulesOf (shape.kind);
    const ParamKind::Step step = up ? rules.stepUp : rules.stepDown;
    const float v = slot.realAndSync.load (relaxed).real;

    // Any non-zero value counts as on, so a switch holding 0.7 steps to 0 in either direction.
    if (step == ParamKind::Step::toggles)
        return v == 0.0f ? 1.0f : 0.0f;

    // A synced time or rate steps through the divisions: a division index past
    // the table would leave a real value that no normalised value maps to.
    const Range range = heldRange (shape);
    const bool wraps = step == ParamKind::Step::wraps;

    if (up)
    {
        const float next = v + 1.0f;
        // The strict comparison keeps a step that lands exactly on the maximum. In 0..10 a
        // wrapping 9 goes to 10 and 10 goes to 0. The overshoot is dropped, so 9.5 goes to 0 when
        // wrapping and to 10 when stopping.
        if (next > range.hi)
            return wraps ? range.lo : range.hi;
        return next;
    }

    const float next = v - 1.0f;
    if (next < range.lo)
        return wraps ? range.hi : range.lo;
    return next;
}

void vw_paramManager::stepUp (int index)
{
    // Writing through setRealValue keeps the normalised value in step: going from 3 to 4 in 0..10
    // also moves it to 0.4.
    if (const Slot* slot = slotAt (index))
        setRealValue (index, stepTarget (*slot, true));
}

void vw_paramManager::stepDown (int index)
{
    if (const Slot* slot = slotAt (index))
        setRealValue (index, stepTarget (*slot, false));
}

void vw_paramManager::randomize (int index)
{
    const Slot* slot = slotAt (index);
    if (slot == nullptr || !slot->randomizable.load (relaxed))
        return;

    const ParamKind::Random rule = ParamKind::rulesOf (slot->kind.load (relaxed)).random;
    const bool zeroToOne = slot->minimum.load (relaxed) == 0.0f && slot->maximum.load (relaxed) == 1.0f;
    const bool twoValued = rule == ParamKind::Random::twoValued ||
                           (rule == ParamKind::Random::twoValuedWhenZeroToOne && zeroToOne);

    setNormalizedValue (index, twoValued ? (random.nextBit() ? 1.0f : 0.0f) : random.nextUnit());
}

int vw_paramManager::createSnapshot (const std::set<int>& indices)
{
    snapshotGroup group;
    group.reserve (indices.size());
    for (const int index : indices) // std::set iterates in ascending order
        group.emplace_back (index, getNormalizedValue (index));
    snapshotGroups.push_back (std::move (group));
    return static_cast<int> (snapshotGroups.size()) - 1;
}

void vw_paramManager::updateSnapshot (int group)
{
    if (group < 0 || group >= static_cast<int> (snapshotGroups.size()))
        return;
    // The set of indices stays as it was recorded; only the values are refreshed.
    for (auto& entry : snapshotGroups[static_cast<size_t> (group)])
        entry.second = getNormalizedValue (entry.first);
}

void vw_paramManager::restoreSnapshot (int group)
{
    if (group < 0 || group >= static_cast<int> (snapshotGroups.size()))
        return;
    // A group holds no sync flags, so each real value is derived under the flag in force now: 0.5
    // recorded at 502 ms comes back as division 7 if the time has since been synced. Entries are
    // written one at a time, so the audio thread can see a partly restored group.
    for (const auto& entry : snapshotGroups[static_cast<size_t> (group)])
        setNormalizedValue (entry.first, entry.second);
}
