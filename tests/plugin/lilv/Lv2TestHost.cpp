/*
 * Hosts one LV2 plug-in through lilv without an audio device. Lv2World loads the bundle and keeps
 * the URID table that the host code and the plug-in share. Lv2Instance gives each port its buffer
 * and activates the plug-in while it is constructed; run() then writes the control input,
 * processes one block and collects the patch:Set messages that came back. Saving and restoring
 * state use the same instance, features and port buffers, so a restored control value is what the
 * next run() sees. An instance holds its world by reference, so the world must outlive it.
 */
#include "Lv2TestHost.h"

#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/patch/patch.h>
#include <lv2/state/state.h>

#include <cmath>
#include <cstring>

namespace calvendrio_lv2
{
namespace
{
// Room for the control sequences, above the bundle's rsz:minimumSize.
constexpr uint32_t sequenceCapacity = 1 << 15;
} // namespace

//==============================================================================
Lv2World::Lv2World (const std::string& bundleDirectory)
    : world (lilv_world_new())
{
    // The lambdas capture nothing, which lets them become plain C function pointers; the object
    // travels through the handle instead. The handle is this very address, so the world must not
    // move while a plug-in holds these structs.
    mapData.handle = this;
    mapData.map = [] (LV2_URID_Map_Handle self, const char* uri)
    { return static_cast<Lv2World*> (self)->map (uri); };
    unmapData.handle = this;
    unmapData.unmap = [] (LV2_URID_Unmap_Handle self, LV2_URID urid)
    { return static_cast<const Lv2World*> (self)->unmap (urid); };

    // A bundle URI must end in a slash for lilv to resolve the files inside it: "/tmp/a.lv2"
    // becomes "/tmp/a.lv2/". The directory must not be empty, since back() needs a character.
    const auto path = bundleDirectory.back() == '/' ? bundleDirectory : bundleDirectory + "/";
    auto* bundle = lilv_new_file_uri (world, nullptr, path.c_str());
    lilv_world_load_bundle (world, bundle);
    lilv_node_free (bundle);
}

Lv2World::~Lv2World()
{
    lilv_world_free (world);
}

// Returns null when no loaded bundle has the plug-in. The result belongs to the world, so callers
// don't free it; only the lookup node is freed here.
const LilvPlugin* Lv2World::findPlugin (const std::string& uri) const
{
    auto* node = lilv_new_uri (world, uri.c_str());
    const auto* plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world), node);
    lilv_node_free (node);
    return plugin;
}

std::optional<float> Lv2World::declaredDefault (const std::string& propertyUri) const
{
    auto* subject = lilv_new_uri (world, propertyUri.c_str());
    auto* predicate = lilv_new_uri (world, LV2_CORE__default);
    auto* value = lilv_world_get (world, subject, predicate, nullptr);
    std::optional<float> result;
    // Turtle reads a default written as 1 as an integer and 1.0 as a decimal, so both kinds are
    // accepted. Any other kind of node leaves the result empty.
    if (value != nullptr && (lilv_node_is_float (value) || lilv_node_is_int (value)))
        result = lilv_node_as_float (value);
    // lilv_world_get hands over a node of our own to free, and lilv_node_free accepts null, so a
    // missing default needs no special case.
    for (auto* node : { subject, predicate, value })
        lilv_node_free (node);
    return result;
}

// A URID is the position in the table plus one, because 0 is reserved in LV2 as "no URID". The
// first URI gets 1, the second 2, and asking for the first again gives 1. Entries are never
// removed or reordered, as that would change the meaning of numbers already handed out.
LV2_URID Lv2World::map (const char* uri)
{
    for (size_t i = 0; i < uris.size(); ++i)
        if (uris[i] == uri)
            return (LV2_URID) (i + 1);
    uris.emplace_back (uri);
    return (LV2_URID) uris.size();
}

const char* Lv2World::unmap (LV2_URID urid) const
{
    // The inverse of map(): with three URIs known, 3 gives uris[2], while 0 and 4 give null.
    return urid >= 1 && urid <= uris.size() ? uris[urid - 1].c_str() : nullptr;
}

//==============================================================================
struct Lv2Instance::Port
{
    std::string symbol;
    enum class Kind
    {
        audio,
        control,
        atom,
        other
    } kind = Kind::other;
    bool isInput = false;
    // The plug-in is connected to this very float, so writing it changes what the next block
    // reads.
    float value = 0.0f;
    std::vector<float> audio;
    std::vector<uint64_t> sequence; // 64-bit words keep the atoms aligned
};

Lv2Instance::Lv2Instance (Lv2World& worldIn, const LilvPlugin* pluginIn, double sampleRate)
    : world (worldIn)
    , plugin (pluginIn)
    , sequenceSize ((int32_t) sequenceCapacity)
{
    // Both early returns leave the instance null, which isValid() reports. Callers must check that
    // before run(), saveState() or restoreState().
    if (plugin == nullptr)
        return;

    const auto intType = world.map (LV2_ATOM__Int);
    // The entries point at members, not at locals, so the values last as long as the instance. The
    // zeroed entry ends the list.
    options = {
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), intType,
          &maxBlockLength },
        { LV2_OPTIONS_INSTANCE, 0, world.map (LV2_BUF_SIZE__sequenceSize), sizeof (int32_t), intType,
          &sequenceSize },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    featureStorage = {
        { LV2_URID__map, world.mapFeature() },
        { LV2_URID__unmap, world.unmapFeature() },
        { LV2_OPTIONS__options, options.data() },
        { LV2_BUF_SIZE__boundedBlockLength, nullptr },
    };
    // The pointers refer to elements of featureStorage, so that vector must be complete before
    // this loop and not grow afterwards. The closing null ends the array, which saveState() and
    // restoreState() pass to lilv again.
    for (auto& feature : featureStorage)
        features.push_back (&feature);
    features.push_back (nullptr);

    instance = lilv_plugin_instantiate (plugin, sampleRate, features.data());
    if (instance == nullptr)
        return;

    auto* audioClass = lilv_new_uri (world.get(), LILV_URI_AUDIO_PORT);
    auto* controlClass = lilv_new_uri (world.get(), LILV_URI_CONTROL_PORT);
    auto* atomClass = lilv_new_uri (world.get(), LV2_ATOM__AtomPort);
    auto* inputClass = lilv_new_uri (world.get(), LILV_URI_INPUT_PORT);

    const auto count = lilv_plugin_get_num_ports (plugin);
    std::vector<float> defaults (count);
    // lilv fills in one default per port, in port order, and NaN for a port that declares none.
    lilv_plugin_get_port_ranges_float (plugin, nullptr, nullptr, defaults.data());

    for (uint32_t index = 0; index < count; ++index)
    {
        const auto* lilvPort = lilv_plugin_get_port_by_index (plugin, index);
        auto port = std::make_unique<Port>();
        port->symbol = lilv_node_as_string (lilv_port_get_symbol (plugin, lilvPort));
        port->isInput = lilv_port_is_a (plugin, lilvPort, inputClass);
        void* data = nullptr;

        if (lilv_port_is_a (plugin, lilvPort, audioClass))
        {
            port->kind = Port::Kind::audio;
            // Nothing writes to the input buffers after this, so the plug-in hears silence in each
            // block.
            port->audio.assign (blockSize, 0.0f);
            data = port->audio.data();
        }
        else if (lilv_port_is_a (plugin, lilvPort, controlClass))
        {
            port->kind = Port::Kind::control;
            port->value = std::isnan (defaults[index]) ? 0.0f : defaults[index];
            data = &port->value;
        }
        else if (lilv_port_is_a (plugin, lilvPort, atomClass))
        {
            // If a direction has several atom ports, the last one becomes its control port. The
            // buffer holds 32768 / 8 = 4096 words.
            port->kind = Port::Kind::atom;
            port->sequence.assign (sequenceCapacity / sizeof (uint64_t), 0);
            data = port->sequence.data();
            (port->isInput ? controlIn : controlOut) = port.get();
        }

        // Ports are connected only once, so their buffers must not be resized later. Each Port
        // lives on the heap, which keeps the address of its value stable while the vector grows. A
        // port of another kind is connected to null.
        lilv_instance_connect_port (instance, index, data);
        ports.push_back (std::move (port));
    }

    for (auto* node : { audioClass, controlClass, atomClass, inputClass })
        lilv_node_free (node);

    lilv_instance_activate (instance);
}

Lv2Instance::~Lv2Instance()
{
    // The constructor activates each instance it manages to create, so deactivating here is the
    // matching step and has to come before the free.
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }
}

void Lv2Instance::run (const PropertyWrites& writes)
{
    writeControlSequence (writes);

    if (controlOut != nullptr)
    {
        // An empty chunk of the whole capacity, for the plug-in to write into.
        auto* atom = reinterpret_cast<LV2_Atom*> (controlOut->sequence.data());
        // The size leaves out the atom's own header: 32768 - 8 = 32760 bytes. It is set anew for
        // each block because the plug-in replaces this header with that of its own sequence.
        atom->size = sequenceCapacity - sizeof (LV2_Atom);
        atom->type = world.map (LV2_ATOM__Chunk);
    }

    lilv_instance_run (instance, blockSize);
    readAnnouncements();
}

// With no writes this still leaves a valid, empty sequence, which also removes the messages of the
// previous block.
void Lv2Instance::writeControlSequence (const PropertyWrites& writes)
{
    if (controlIn == nullptr)
        return;

    LV2_Atom_Forge forge;
    lv2_atom_forge_init (&forge, world.mapFeature());
    lv2_atom_forge_set_buffer (&forge, reinterpret_cast<uint8_t*> (controlIn->sequence.data()),
                               sequenceCapacity);

    LV2_Atom_Forge_Frame sequence;
    lv2_atom_forge_sequence_head (&forge, &sequence, 0);
    for (const auto& [property, value] : writes)
    {
        LV2_Atom_Forge_Frame object;
        // Each event sits at frame 0, so only the order in the sequence tells the plug-in which
        // write came first.
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &object, 0, world.map (LV2_PATCH__Set));
        lv2_atom_forge_key (&forge, world.map (LV2_PATCH__property));
        lv2_atom_forge_urid (&forge, world.map (property.c_str()));
        lv2_atom_forge_key (&forge, world.map (LV2_PATCH__value));
        lv2_atom_forge_float (&forge, value);
        // Closes the message, so that the next event lands in the sequence and not inside this
        // object.
        lv2_atom_forge_pop (&forge, &object);
    }
    lv2_atom_forge_pop (&forge, &sequence);
}

void Lv2Instance::readAnnouncements()
{
    // Cleared before the early returns, so a block without messages reports nothing old. If a
    // property is sent twice in one block, the later value wins.
    lastAnnounced.clear();
    if (controlOut == nullptr)
        return;

    const auto* sequence = reinterpret_cast<const LV2_Atom_Sequence*> (controlOut->sequence.data());
    // A plug-in that wrote nothing leaves the type at Chunk, and there are no events to walk.
    if (sequence->atom.type != world.map (LV2_ATOM__Sequence))
        return;

    LV2_ATOM_SEQUENCE_FOREACH (sequence, event)
    {
        if (event->body.type != world.map (LV2_ATOM__Object))
            continue;

        const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
        if (object->body.otype != world.map (LV2_PATCH__Set))
            continue;

        const LV2_Atom* property = nullptr;
        const LV2_Atom* value = nullptr;
        // A key the object lacks leaves its pointer null, hence the checks below. The final 0 ends
        // the argument list.
        lv2_atom_object_get (object, world.map (LV2_PATCH__property), &property, world.map (LV2_PATCH__value),
                             &value, 0);

        if (property != nullptr && property->type == world.map (LV2_ATOM__URID) && value != nullptr &&
            value->type == world.map (LV2_ATOM__Float))
        {
            const auto* name = world.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body);
            lastAnnounced[name != nullptr ? name : ""] =
                reinterpret_cast<const LV2_Atom_Float*> (value)->body;
        }
    }
}

//==============================================================================
const void* Lv2Instance::portValue (const char* symbol, void* self, uint32_t* size, uint32_t* type)
{
    auto& owner = *static_cast<Lv2Instance*> (self);
    for (const auto& port : owner.ports)
    {
        // Output control ports are left out, so only values the host sets go into the saved state.
        if (port->kind == Port::Kind::control && port->isInput && port->symbol == symbol)
        {
            *size = sizeof (float);
            *type = owner.world.map (LV2_ATOM__Float);
            return &port->value;
        }
    }
    *size = 0;
    *type = 0;
    return nullptr;
}

void Lv2Instance::setPortValue (const char* symbol, void* self, const void* value, uint32_t size,
                                uint32_t type)
{
    auto& owner = *static_cast<Lv2Instance*> (self);
    // The copy below takes exactly one float, so a value of another size or type is ignored, as is
    // an unknown symbol.
    if (size != sizeof (float) || type != owner.world.map (LV2_ATOM__Float))
        return;

    for (auto& port : owner.ports)
        if (port->kind == Port::Kind::control && port->symbol == symbol)
            std::memcpy (&port->value, value, sizeof (float));
}

std::string Lv2Instance::saveState (const std::string& stateUri)
{
    // The four nulls are the directories for files, so none is named for this state. The flags ask
    // the plug-in for plain, portable data. An empty result means that no state or no text could
    // be made.
    auto* state = lilv_state_new_from_instance (plugin, instance, world.mapFeature(), nullptr, nullptr,
                                                nullptr, nullptr, portValue, this,
                                                LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features.data());
    if (state == nullptr)
        return {};

    char* text = lilv_state_to_string (world.get(), world.mapFeature(), world.unmapFeature(), state,
                                       stateUri.c_str(), nullptr);
    std::string result = text != nullptr ? text : "";
    lilv_free (text);
    lilv_state_free (state);
    return result;
}

// True means only that the text was parsed into a state; lilv_state_restore returns nothing, so a
// plug-in's refusal doesn't show here. Restored port values go straight into the connected floats
// through setPortValue().
bool Lv2Instance::restoreState (const std::string& turtle)
{
    auto* state = lilv_state_new_from_string (world.get(), world.mapFeature(), turtle.c_str());
    if (state == nullptr)
        return false;

    lilv_state_restore (state, instance, setPortValue, this, 0, features.data());
    lilv_state_free (state);
    return true;
}
} // namespace calvendrio_lv2
