/*
 * Stores each parameter as a slot of atomics and keeps its normalised position, real value and
 * sync flag in step. The real value and the flag share one atomic, because the flag decides what
 * the number means; writers replace the pair with compare-exchange loops, and the normalised
 * position is stored separately. A write through either form derives the other, while process
 * values are worked out when read. A slot has to be defined before the setters and getters accept
 * its index.
 */
#include "params/vw_paramManager.h"

#include "params/ParamMath.h"
#include "params/TempoDivisions.h"

#include <cstring>

namespace
{
// Relaxed order keeps each atomic whole but promises nothing between two of them, so a reader may
// briefly see a new position beside an old real value. Values that must match belong in one
// atomic.
constexpr auto relaxed = std::memory_order_relaxed;

// The destination needs kMaxNameLength + 1 bytes. strncpy writes no terminator when the source
// fills the limit, hence the explicit one; longer names are cut and null becomes an empty name.
void copyName (char* destination, const char* source)
{
    const char* text = source != nullptr ? source : "";
    std::strncpy (destination, text, vw_paramManager::kMaxNameLength);
    destination[vw_paramManager::kMaxNameLength] = '\0';
}
} // namespace

vw_paramManager::vw_paramManager() = default;

vw_paramManager::~vw_paramManager() = default;

// Null covers both an index out of range and a slot not yet defined, so callers need a single
// test.
const vw_paramManager::Slot* vw_paramManager::slotAt (int index) const noexcept
{
    if (index < 0 || index >= kMaxParams)
        return nullptr;
    const Slot& slot = slots[static_cast<size_t> (index)];
    return slot.defined.load (relaxed) ? &slot : nullptr;
}

vw_paramManager::Slot* vw_paramManager::slotAt (int index) noexcept
{
    // Casting const away is allowed because this overload runs only on a non-const manager.
    return const_cast<Slot*> (static_cast<const vw_paramManager*> (this)->slotAt (index));
}

// The flag is a parameter so that a writer can map under a flag it is about to store. A non-zero
// flag on a kind that cannot sync is ignored here.
vw_paramManager::Shape vw_paramManager::shapeOf (const Slot& slot, std::int32_t syncFlag) noexcept
{
    const int kind = slot.kind.load (relaxed);
    return Shape{ kind, slot.minimum.load (relaxed), slot.maximum.load (relaxed),
                  ParamKind::canSync (kind) && syncFlag != 0, slot.taper.get() };
}

vw_paramManager::Shape vw_paramManager::shapeOf (const Slot& slot) noexcept
{
    return shapeOf (slot, slot.realAndSync.load (relaxed).syncFlag);
}

// The range the stored real value lives in. A synced delay time holds 0 to 15 instead of 4 to
// 1000, while kinds 10 and 11 keep their own range even when synced.
vw_paramManager::Range vw_paramManager::heldRange (const Shape& shape) noexcept
{
    if (shape.synced && ParamKind::rulesOf (shape.kind).divisionWhenSynced)
        return { 0.0f, TempoDivisions::kDivisionSteps };
    return { shape.lo, shape.hi };
}

// Names and taper entries are written without atomics, so definitions must be complete before
// other threads read the slot. Defining an index again replaces its settings and returns it to its
// default, unsynced.
void vw_paramManager::defineParam (int index, const char* longName, const char* shortName, const char* unit,
                                   float minimum, float maximum, float defaultValue, int kind)
{
    if (index < 0 || index >= kMaxParams)
        return;

    Slot& slot = slots[static_cast<size_t> (index)];
    copyName (slot.longName, longName);
    copyName (slot.shortName, shortName);
    copyName (slot.unit, unit);
    slot.minimum.store (minimum, relaxed);
    slot.maximum.store (maximum, relaxed);
    slot.defaultValue.store (defaultValue, relaxed);
    slot.kind.store (kind, relaxed);
    slot.randomizable.store (true, relaxed);
    slot.realAndSync.store (RealAndSync{ 0.0f, 0 }, relaxed);
    // This has to precede the setSynced and setRealValue calls below, which go through slotAt and
    // would do nothing on an undefined slot.
    slot.defined.store (true, relaxed);

    const ParamKind::Rules& rules = ParamKind::rulesOf (kind);
    // The table is built before the default is set, because the mappings receive it through
    // shapeOf.
    if (rules.taperShape != 0)
        buildTaper (index, rules.taperShape, minimum, maximum);

    if (rules.canSync)
        setSynced (index, false);

    setRealValue (index, defaultValue);
    // Taken from the position setRealValue has just derived, so it belongs to the unsynced
    // meaning: 502 in 4 to 1000 gives 0.5.
    slot.defaultNormalized.store (slot.normalized.load (relaxed), relaxed);
}

void vw_paramManager::buildTaper (int index, int shape, float a, float b)
{
    if (index < 0 || index >= kMaxParams)
        return;
    Slot& slot = slots[static_cast<size_t> (index)];
    // An existing table is refilled in place, so pointers handed out by getTaper stay valid.
    if (slot.taper == nullptr)
        slot.taper = std::make_unique<taperTable>();
    slot.taper->build (shape, a, b);
}

const taperTable* vw_paramManager::getTaper (int index) const
{
    return readSlot (index, static_cast<const taperTable*> (nullptr),
                     [] (const Slot& slot) { return slot.taper.get(); });
}

// ---------------------------------------------------------------------------
// Writes

void vw_paramManager::deriveReal (Slot& slot, float normalized) noexcept
{
    // Derive under the flag we replace, so flag and real value always match.
    RealAndSync expected = slot.realAndSync.load (relaxed);
    RealAndSync desired{};
    do
    {
        // A failed exchange reloads expected, so the next pass derives again under the newer flag.
        // Position 0.5 of a delay time is 502 unsynced but division 7 synced.
        desired = RealAndSync{ realFromNormalized (shapeOf (slot, expected.syncFlag), normalized),
                               expected.syncFlag };
    } while (!slot.realAndSync.compare_exchange_weak (expected, desired, relaxed, relaxed));
}

float vw_paramManager::getNormalizedValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.normalized.load (relaxed); });
}

void vw_paramManager::setNormalizedValue (int index, float value)
{
    Slot* slot = slotAt (index);
    if (slot == nullptr)
        return;
    // Out-of-range input goes to the nearest end and NaN to 0, so the stored position stays within
    // 0 to 1.
    const float normalized = ParamMath::clampUnit (value);
    slot->normalized.store (normalized, relaxed);
    deriveReal (*slot, normalized);
}

float vw_paramManager::getRealValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.realAndSync.load (relaxed).real; });
}

// The real value is kept exactly as given, without clamping to the range; only the position is
// derived from it.
void vw_paramManager::setRealValue (int index, float value)
{
    Slot* slot = slotAt (index);
    if (slot == nullptr)
        return;
    if (ParamMath::isNaN (value))
    {
        // NaN is sent through the normalised path, so the slot lands on the bottom of its range
        // and never holds NaN as its real value.
        setNormalizedValue (index, 0.0f);
        return;
    }

    RealAndSync expected = slot->realAndSync.load (relaxed);
    while (!slot->realAndSync.compare_exchange_weak (expected, RealAndSync{ value, expected.syncFlag },
                                                     relaxed, relaxed))
    {
    }
    // After a successful exchange, expected still holds the flag that was stored with the value,
    // so the position is derived under that same flag.
    slot->normalized.store (normalizedFromReal (shapeOf (*slot, expected.syncFlag), value), relaxed);
}

// Changes the flag alone and accepts it for any kind. The real value keeps its number and is then
// read under the new flag; use setSynced to have it derived again.
void vw_paramManager::setSyncFlag (int index, int flag)
{
    Slot* slot = slotAt (index);
    if (slot == nullptr)
        return;
    RealAndSync expected = slot->realAndSync.load (relaxed);
    while (!slot->realAndSync.compare_exchange_weak (expected, RealAndSync{ expected.real, flag }, relaxed,
                                                     relaxed))
    {
    }
}

void vw_paramManager::setSynced (int index, bool synced)
{
    Slot* slot = slotAt (index);
    if (slot == nullptr || !ParamKind::canSync (slot->kind.load (relaxed)))
        return;

    // Flag and re-derived real value land in one store: the normalised value
    // keeps its place and only its meaning changes.
    const std::int32_t flag = synced ? 1 : 0;
    const float normalized = slot->normalized.load (relaxed);
    RealAndSync expected = slot->realAndSync.load (relaxed);
    // Computed once, since neither the position nor the flag changes during the loop, which only
    // retries the store. Even when the flag stays the same, the real value is rewritten from the
    // position.
    const RealAndSync desired{ realFromNormalized (shapeOf (*slot, flag), normalized), flag };
    while (!slot->realAndSync.compare_exchange_weak (expected, desired, relaxed, relaxed))
    {
    }
}

void vw_paramManager::setRandomizable (int index, bool randomizable)
{
    if (Slot* slot = slotAt (index))
        slot->randomizable.store (randomizable, relaxed);
}

// ---------------------------------------------------------------------------
// Reads

bool vw_paramManager::isRandomizable (int index) const
{
    return readSlot (index, false, [] (const Slot& slot) { return slot.randomizable.load (relaxed); });
}

float vw_paramManager::getProcessValue (int index) const
{
    bool synced = false;
    return getProcessValueWithSync (index, synced);
}

// The flag and the value come from one load, so a caller never gets a division's value labelled as
// unsynced time, or the reverse. An undefined index gives 0 and false.
float vw_paramManager::getProcessValueWithSync (int index, bool& synced) const
{
    synced = false;
    const Slot* slot = slotAt (index);
    if (slot == nullptr)
        return 0.0f;

    const RealAndSync value = slot->realAndSync.load (relaxed);
    const Shape shape = shapeOf (*slot, value.syncFlag);
    synced = shape.synced;

    // A decibel gain reads its table at the stored position directly.
    if (ParamKind::rulesOf (shape.kind).processAtPosition)
        return taperAt (shape, slot->normalized.load (relaxed));
    return processFromReal (shape, value.real);
}

// Reads the parameter as if its position were moved by offset, in normalised units, and stores
// nothing. Position 0.9 with offset 0.25 is held at 1.
float vw_paramManager::getProcessValueAt (int index, float offset) const
{
    // A NaN offset counts as no shift; left in the sum, it would throw the result to the bottom of
    // the range.
    const float shift = ParamMath::isNaN (offset) ? 0.0f : offset;
    return readSlot (index, 0.0f,
                     [shift] (const Slot& slot)
                     {
                         const float shifted = slot.normalized.load (relaxed) + shift;
                         const Shape shape = shapeOf (slot);
                         return processFromReal (shape,
                                                 realFromNormalized (shape, ParamMath::clampUnit (shifted)));
                     });
}

float vw_paramManager::getDefaultValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.defaultValue.load (relaxed); });
}

float vw_paramManager::getDefaultNormalizedValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.defaultNormalized.load (relaxed); });
}

float vw_paramManager::getMinValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.minimum.load (relaxed); });
}

float vw_paramManager::getMaxValue (int index) const
{
    return readSlot (index, 0.0f, [] (const Slot& slot) { return slot.maximum.load (relaxed); });
}

// The raw flag, whatever the kind. After setSyncFlag with 1 on a percent parameter this gives 1,
// while isSynced gives false.
int vw_paramManager::getSyncFlag (int index) const
{
    return readSlot (index, 0,
                     [] (const Slot& slot) { return int{ slot.realAndSync.load (relaxed).syncFlag }; });
}

bool vw_paramManager::isSynced (int index) const
{
    return readSlot (index, false, [] (const Slot& slot) { return shapeOf (slot).synced; });
}

// An undefined index gives 0, which is not the number of any kind.
int vw_paramManager::getKind (int index) const
{
    return readSlot (index, 0, [] (const Slot& slot) { return slot.kind.load (relaxed); });
}

std::string vw_paramManager::getLongName (int index) const
{
    return readSlot (index, std::string(), [] (const Slot& slot) { return std::string (slot.longName); });
}

// Counts defined slots, so gaps are left out and the result need not be the highest index plus
// one.
int vw_paramManager::getNumParams() const
{
    int count = 0;
    for (const Slot& slot : slots)
        count += slot.defined.load (relaxed) ? 1 : 0;
    return count;
}

float vw_paramManager::getHostValue (int index) const
{
    return hostUsesRealValues (index) ? getRealValue (index) : getNormalizedValue (index);
}

// The answer is no for every index, which makes getHostValue return the normalised position.
bool vw_paramManager::hostUsesRealValues (int) const
{
    return false;
}

// ---------------------------------------------------------------------------
// The public mappings read the slot once and use the shared rules.

float vw_paramManager::toNormalized (int index, float realValue) const
{
    // The real value is read in the slot's current sync state: a delay time takes milliseconds
    // when unsynced and a division index when synced.
    return readSlot (index, 0.0f,
                     [realValue] (const Slot& slot)
                     { return normalizedFromReal (shapeOf (slot), realValue); });
}

float vw_paramManager::toRealValue (int index, float normalizedValue) const
{
    return readSlot (index, 0.0f,
                     [normalizedValue] (const Slot& slot)
                     { return realFromNormalized (shapeOf (slot), normalizedValue); });
}

float vw_paramManager::toProcessValue (int index, float realValue) const
{
    // Maps the value passed in, not the stored one; 50 on a percent parameter gives 0.5.
    return readSlot (index, 0.0f,
                     [realValue] (const Slot& slot) { return processFromReal (shapeOf (slot), realValue); });
}
