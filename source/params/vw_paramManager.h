#pragma once

#include "params/ParamKind.h"
#include "params/ParamRandom.h"
#include "params/TaperTable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The one owner of every parameter's description and current value.
//
// Each parameter sits in a fixed slot named by its index. It holds its value
// in two forms kept in step: the normalised value in [0, 1] that hosts automate
// and the state stores, and the real value in the parameter's own unit (ms, Hz,
// dB, %, 0/1 or a tempo-division index). The process value the signal path
// works with (a gain, a fraction, ms or beats, Hz) is derived on request.
//
// Threads. Hosts write from their automation or audio thread, the editor from
// the message thread, the signal path reads on the audio thread. No locks:
// every per-parameter value is a relaxed atomic read and written whole, and the
// set of defined slots is fixed once the constructor of the derived class has
// run (defineParam is for constructors only). The real value and the sync flag
// share one atomic word, so a reader never pairs a new flag with an old real
// value (a synced division index read as milliseconds, or the reverse); a
// reader may still see a new normalised value before its new real value.
// Getters, setters, mappings and text operations neither lock nor allocate;
// the exceptions, all message-thread work, are getLongName (returns a string),
// getValueStrings, the snapshot groups and paramMemento.
//
// Indices. Slots run from 0 to kMaxParams - 1. Any index outside that range,
// or never defined, reads 0, false or "" and ignores writes.
//
// Text buffers belong to the caller, and no text operation writes past the
// size stated here, whatever the value (NaN, infinities, 1e30):
//   - formatValue, getValueText: buffer of maxLength; at most maxLength - 1
//     characters and the terminator at maxLength - 1.
//   - formatNormalizedValue: buffer of 8.
//   - getNameText, getUnitText, getCompactValueText, formatMilliseconds:
//     buffer of maxLength + 1; at most maxLength characters, terminator at
//     maxLength.
//   - getNormalizedText: buffer of 9.
// A maxLength below 0 writes nothing; a maxLength of 0 writes nothing for the
// maxLength-sized operations and only the terminator for the maxLength + 1 ones.
// Texts are formatted with the C library, so they follow the process's numeric
// locale like printf does.
class vw_paramManager
{
public:
    static constexpr int kMaxParams = 64;
    static constexpr int kMaxNameLength = 63; // longer names are cut

    // One recorded group: (index, normalised value) pairs in ascending index order.
    using snapshotGroup = std::vector<std::pair<int, float>>;

    // A store for snapshot groups outside a manager. Not used by the plug-in.
    class paramMemento
    {
    public:
        virtual ~paramMemento() = default;
        std::vector<snapshotGroup> snapshotGroups;
    };

    vw_paramManager();
    virtual ~vw_paramManager();

    vw_paramManager (const vw_paramManager&) = delete;
    vw_paramManager& operator= (const vw_paramManager&) = delete;

    // Describes slot `index` and sets it to its default. Kinds 4 and 5 build
    // their taper tables here (the only allocation), kinds 8 to 11 start
    // unsynced. Call from a constructor only, before the manager is shared.
    virtual void defineParam (int index, const char* longName, const char* shortName, const char* unit,
                              float minimum, float maximum, float defaultValue, int kind);

    virtual float getNormalizedValue (int index) const;
    // Clamps: NaN and values below 0 store 0, values above 1 store 1; anything
    // inside [0, 1] is stored exactly as given (a switch at 0.7 reads 0.7). A
    // corrupt state chunk must not drive a taper read out of its table.
    virtual void setNormalizedValue (int index, float value);
    virtual float getRealValue (int index) const;
    // Stores the value unclamped and derives the normalised value clamped to
    // [0, 1]. NaN is taken as normalised 0.
    virtual void setRealValue (int index, float value);
    // Stepping by one unit of the real value, written with setRealValue.
    // Up: switches toggle; integers (6), divisions (7) and notes (12) wrap
    // past the maximum to the minimum; every other kind stops at the maximum.
    virtual void stepUp (int index);
    // Down: switches toggle; integers (6) and divisions (7) wrap below the
    // minimum to the maximum (integers mirror stepUp, so both directions
    // cycle); every other kind, notes included, stops at the minimum.
    // Synced times and rates (8, 9) step through the division indices 0..15
    // and stop at either end, as a division index past the table matches no
    // normalised value.
    virtual void stepDown (int index);
    // Writes the raw flag only; nothing is re-derived.
    virtual void setSyncFlag (int index, int flag);
    // Kinds 8 to 11: sets the flag and re-derives the real value from the
    // unchanged normalised value (502 ms at 0.5 becomes division 7 "1/8.").
    virtual void setSynced (int index, bool synced);
    virtual void setRandomizable (int index, bool randomizable);
    virtual bool isRandomizable (int index) const;
    // Switches, and 0..1 integer or note parameters, get 0 or 1 from one random
    // bit; every other kind a normalised value uniform in [0, 1]. Uses the
    // manager's own generator: safe from any thread, leaves rand() alone.
    virtual void randomize (int index);
    // Real-time safe for every index.
    virtual float getProcessValue (int index) const;
    // The process value at the stored normalised value plus offset, clamped to
    // [0, 1] (NaN offset reads as 0). Stores nothing.
    virtual float getProcessValueAt (int index, float offset) const;
    virtual float getDefaultValue (int index) const; // real units
    virtual float getMinValue (int index) const;
    virtual float getMaxValue (int index) const;
    virtual int getSyncFlag (int index) const;
    virtual bool isSynced (int index) const;
    virtual int getKind (int index) const;
    virtual std::string getLongName (int index) const;
    // The short name when maxLength is below 9, else the long name.
    virtual void getNameText (int index, char* buffer, int maxLength) const;
    // Unsynced kinds 8 and 10 read "ms" below a maxLength of 5, else "msec";
    // unsynced 9 and 11 read "Hz"; synced ones read "". Others: the stored unit.
    virtual void getUnitText (int index, char* buffer, int maxLength) const;
    virtual void getValueText (int index, char* buffer, int maxLength) const;
    virtual void formatValue (int index, char* buffer, float realValue, int maxLength) const;
    virtual void formatNormalizedValue (int index, char* buffer, float normalizedValue) const;
    virtual void getNormalizedText (int index, char* buffer) const;
    // The value text without its blanks ("1/8. " gives "1/8.").
    virtual void getCompactValueText (int index, char* buffer, int maxLength) const;
    virtual float toNormalized (int index, float realValue) const;
    virtual float toRealValue (int index, float normalizedValue) const;
    virtual float toProcessValue (int index, float realValue) const;
    // Reads a real value from text: a division name for kind 7 and synced kinds
    // 8 and 9 (for 9, 14 minus the division), a number ("%10f") otherwise;
    // switches read nothing. The out-value is then clamped, read or not: a
    // synced kind 8 or 9 holds a division index, so it is clamped to the
    // divisions' range 0..15; everything else to the parameter's minimum and
    // maximum. Returns true when the text was read.
    virtual bool parseValue (int index, const char* text, float& value) const;
    virtual int getNumParams() const;
    virtual float getHostValue (int index) const;
    virtual bool hostUsesRealValues (int index) const;
    // Kind 6 only: one "%d" text per integer from the minimum to the maximum.
    // Allocates.
    virtual void getValueStrings (int index, std::vector<std::string>& strings) const;
    // Records the normalised values of the given indices as a new group and
    // returns its number. Snapshot groups are message-thread work: they
    // allocate and must not be used from two threads at once.
    virtual int createSnapshot (const std::set<int>& indices);
    // A group number that names no group does nothing.
    virtual void updateSnapshot (int group);
    // Writes the recorded values back in ascending index order. A group number
    // that names no group does nothing.
    virtual void restoreSnapshot (int group);
    // From 1000 ms up seconds with "%4.3f" (1500 gives "1.500"), below that ms
    // with "%3.0f" (999 gives "999").
    virtual void formatMilliseconds (char* buffer, float milliseconds, int maxLength) const;
    // Matches the first six characters, blanks dropped, against the fifteen
    // compact division names ("1/8 T" is 3, "1/8" is 5). No match leaves
    // `division` unchanged.
    virtual bool parseDivision (const char* text, int& division) const;

    // The normalised value the default produced when the parameter was defined:
    // what hosts are told is the default (0.5 for the delay times even after
    // they become synced).
    float getDefaultNormalizedValue (int index) const;

    // The process value together with the sync state it was derived under,
    // from one atomic read: what a signal path needs to tell milliseconds from
    // beats without ever mixing the two. Real-time safe.
    float getProcessValueWithSync (int index, bool& synced) const;

    // Reseeds the randomiser, for repeatable tests.
    void seedRandom (std::uint64_t seed) noexcept { random.seed (seed); }

    // The taper table of a slot, or nullptr for kinds without one.
    const taperTable* getTaper (int index) const;

protected:
    // Replaces the curve of a tapered slot (kinds 4, 5, 9, 11) with another
    // shape, creating the table if the slot has none. For constructors only.
    void buildTaper (int index, int shape, float a, float b);

    std::vector<snapshotGroup> snapshotGroups;

private:
    // The real value and the sync flag travel together (see above). Aligned
    // to its size: clang only inlines an atomic of a struct whose own
    // alignment covers it, and otherwise calls into libatomic.
    struct alignas (8) RealAndSync
    {
        float real;
        std::int32_t syncFlag;
    };
    static_assert (std::atomic<RealAndSync>::is_always_lock_free, "the audio thread must never lock");

    struct Slot
    {
        std::atomic<bool> defined{ false };
        std::atomic<int> kind{ 0 };
        std::atomic<float> minimum{ 0.0f };
        std::atomic<float> maximum{ 0.0f };
        std::atomic<float> defaultValue{ 0.0f };
        std::atomic<float> defaultNormalized{ 0.0f };
        std::atomic<float> normalized{ 0.0f };
        std::atomic<RealAndSync> realAndSync{ RealAndSync{ 0.0f, 0 } };
        std::atomic<bool> randomizable{ false };
        char longName[kMaxNameLength + 1]{};
        char shortName[kMaxNameLength + 1]{};
        char unit[kMaxNameLength + 1]{};
        std::unique_ptr<taperTable> taper;
    };

    // What the mappings need of a slot, read once.
    struct Shape
    {
        int kind;
        float lo;
        float hi;
        bool synced;
        const taperTable* taper;
    };

    const Slot* slotAt (int index) const noexcept;
    Slot* slotAt (int index) noexcept;

    // Every read of one slot goes through here: read (slot), or ifUndefined
    // for an index that names no defined slot.
    template <typename Result, typename Read>
    Result readSlot (int index, Result ifUndefined, Read read) const
    {
        const Slot* slot = slotAt (index);
        return slot != nullptr ? read (*slot) : ifUndefined;
    }

    // A synced time or rate holds a division index 0..15; every other value
    // its minimum to maximum. Stepping and reading text stay inside it.
    struct Range
    {
        float lo;
        float hi;
    };
    static Range heldRange (const Shape& shape) noexcept;

    static Shape shapeOf (const Slot& slot, std::int32_t syncFlag) noexcept;
    static Shape shapeOf (const Slot& slot) noexcept;

    // The mappings for a given shape; the virtual operations and every write
    // go through these, so one read of the slot serves a whole derivation.
    static float realFromNormalized (const Shape& shape, float normalized) noexcept;
    static float normalizedFromReal (const Shape& shape, float real) noexcept;
    static float processFromReal (const Shape& shape, float real) noexcept;
    static float taperAt (const Shape& shape, float position) noexcept;

    // Derives and stores the real value of a normalised value under the
    // current sync flag, keeping the flag.
    static void deriveReal (Slot& slot, float normalized) noexcept;
    float stepTarget (const Slot& slot, bool up) const noexcept;
    void formatInto (const Shape& shape, char* scratch, int scratchSize, float realValue) const noexcept;

    std::array<Slot, kMaxParams> slots;
    ParamRandom random;
};
