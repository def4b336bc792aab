// A small LV2 host on Debian's lilv, sharing no code with JUCE: it loads the
// built bundle, runs an instance block by block, talks to it in patch:Set
// messages as LV2 hosts do for patch parameters, and saves and restores its
// state through lilv's state API, as a DAW does with a project.
#pragma once

#include <lilv/lilv.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace calvendrio_lv2
{
// A lilv world holding only the given bundle, and the URID map and unmap the
// host hands its plug-ins.
class Lv2World
{
public:
    explicit Lv2World (const std::string& bundleDirectory);
    ~Lv2World();
    Lv2World (const Lv2World&) = delete;
    Lv2World& operator= (const Lv2World&) = delete;

    const LilvPlugin* findPlugin (const std::string& uri) const;

    // The lv2:default the bundle declares for a parameter, if any (the
    // plug-in's data is read once an instance of it exists).
    std::optional<float> declaredDefault (const std::string& propertyUri) const;
    LilvWorld* get() const noexcept { return world; }

    LV2_URID map (const char* uri);
    const char* unmap (LV2_URID urid) const;
    LV2_URID_Map* mapFeature() noexcept { return &mapData; }
    LV2_URID_Unmap* unmapFeature() noexcept { return &unmapData; }

private:
    LilvWorld* world = nullptr;
    std::vector<std::string> uris;
    LV2_URID_Map mapData{};
    LV2_URID_Unmap unmapData{};
};

// Parameter values by the URI of their property; writes keep their order.
using PropertyValues = std::map<std::string, float>;
using PropertyWrites = std::vector<std::pair<std::string, float>>;

// One instance with every port connected: silent audio in, the control
// sequence in and out, the control ports at their defaults.
class Lv2Instance
{
public:
    static constexpr uint32_t blockSize = 256;

    Lv2Instance (Lv2World& world, const LilvPlugin* plugin, double sampleRate);
    ~Lv2Instance();
    Lv2Instance (const Lv2Instance&) = delete;
    Lv2Instance& operator= (const Lv2Instance&) = delete;

    bool isValid() const noexcept { return instance != nullptr; }

    // One block, with `writes` sent as patch:Set messages at its start.
    void run (const PropertyWrites& writes = {});

    // The patch:Set messages the plug-in sent during the last block.
    const PropertyValues& announced() const noexcept { return lastAnnounced; }

    // The instance's state as Turtle, and a restore from such text.
    std::string saveState (const std::string& stateUri);
    bool restoreState (const std::string& turtle);

private:
    struct Port;

    void writeControlSequence (const PropertyWrites& writes);
    void readAnnouncements();
    static const void* portValue (const char* symbol, void* self, uint32_t* size, uint32_t* type);
    static void setPortValue (const char* symbol, void* self, const void* value, uint32_t size,
                              uint32_t type);

    Lv2World& world;
    const LilvPlugin* plugin;
    LilvInstance* instance = nullptr;
    std::vector<std::unique_ptr<Port>> ports;
    Port* controlIn = nullptr;
    Port* controlOut = nullptr;
    PropertyValues lastAnnounced;
    std::vector<const LV2_Feature*> features;
    std::vector<LV2_Feature> featureStorage;
    std::vector<LV2_Options_Option> options;
    int32_t maxBlockLength = (int32_t) blockSize;
    int32_t sequenceSize = 0;
};
} // namespace calvendrio_lv2
