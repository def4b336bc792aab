/*
 * Loads a VST3 module with dlopen and records what its factory tells a host: the vendor's details,
 * the classes, and the program names of the first class. Entering and leaving the module frame all
 * other work, so each interface obtained in between is released before ModuleExit and dlclose. The
 * result counts as loaded only once the classes have been read; earlier failures leave a message
 * in its error.
 */
#include "Vst3FactoryProbe.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <dlfcn.h>

#include <cstdio>

namespace calvendrio_test
{
namespace
{
std::string hexOf (const Steinberg::TUID id)
{
    std::string text;
    for (int i = 0; i < 16; ++i)
    {
        char digits[3];
        // Without the cast a signed char of 0xAB would be widened to FFFFFFAB and cut to "FF" by
        // the three-byte buffer. Sixteen bytes give 32 digits.
        std::snprintf (digits, sizeof (digits), "%02X", (unsigned char) id[i]);
        text += digits;
    }
    return text;
}

std::string asciiOf (const Steinberg::Vst::String128 text)
{
    std::string result;
    // Keeps the low byte of each UTF-16 unit, so only ASCII text comes through unchanged. The
    // bound covers a name that fills the array without a closing zero.
    for (int i = 0; i < 128 && text[i] != 0; ++i)
        result += (char) text[i];
    return result;
}

// Program lists belong to a live component, so one is created just for this. If that fails, the
// info stays as it was and the probe goes on.
void readProgramLists (Steinberg::IPluginFactory2& factory, const Steinberg::TUID audioModuleId,
                       Vst3FactoryInfo& info)
{
    Steinberg::Vst::IComponent* component = nullptr;
    if (factory.createInstance (audioModuleId, Steinberg::Vst::IComponent_iid, (void**) &component) !=
            Steinberg::kResultOk ||
        component == nullptr)
        return;

    component->initialize (nullptr);
    Steinberg::Vst::IUnitInfo* units = nullptr;

    if (component->queryInterface (Steinberg::Vst::IUnitInfo_iid, (void**) &units) == Steinberg::kResultOk &&
        units != nullptr)
    {
        info.programListCount = units->getProgramListCount();
        Steinberg::Vst::ProgramListInfo list{};

        // Only the first list's names are read, though the count covers all the lists.
        if (info.programListCount > 0 && units->getProgramListInfo (0, list) == Steinberg::kResultOk)
        {
            for (Steinberg::int32 i = 0; i < list.programCount; ++i)
            {
                Steinberg::Vst::String128 name{};
                units->getProgramName (list.id, i, name);
                info.programNames.push_back (asciiOf (name));
            }
        }
        // queryInterface added a reference, which is given back before the component is
        // terminated.
        units->release();
    }

    component->terminate();
    component->release();
}

using ModuleEntry = bool (*) (void*);
using ModuleExit = bool (*)();
using GetFactory = Steinberg::IPluginFactory* (*) ();

void readClasses (Steinberg::IPluginFactory& factory, Vst3FactoryInfo& info)
{
    Steinberg::PFactoryInfo factoryInfo{};
    if (factory.getFactoryInfo (&factoryInfo) == Steinberg::kResultOk)
    {
        info.vendor = factoryInfo.vendor;
        info.url = factoryInfo.url;
        info.email = factoryInfo.email;
    }

    Steinberg::IPluginFactory2* factory2 = nullptr;
    if (factory.queryInterface (Steinberg::IPluginFactory2_iid, (void**) &factory2) != Steinberg::kResultOk ||
        factory2 == nullptr)
    {
        // The vendor's details are already stored by now, but loaded isn't set.
        info.error = "the factory offers no IPluginFactory2";
        return;
    }

    for (Steinberg::int32 i = 0; i < factory2->countClasses(); ++i)
    {
        Steinberg::PClassInfo2 classInfo{};
        // A class that can't be described is skipped, so the list may be shorter than
        // countClasses().
        if (factory2->getClassInfo2 (i, &classInfo) != Steinberg::kResultOk)
            continue;

        info.classes.push_back ({ hexOf (classInfo.cid), classInfo.category, classInfo.name,
                                  classInfo.subCategories, classInfo.vendor, classInfo.version,
                                  classInfo.classFlags });
    }

    // Class 0 is taken as the audio module. If it can't be created as an IComponent, no program
    // data is stored.
    Steinberg::PClassInfo2 first{};
    if (factory2->getClassInfo2 (0, &first) == Steinberg::kResultOk)
        readProgramLists (*factory2, first.cid, info);

    factory2->release();
    info.loaded = true;
}
} // namespace

Vst3FactoryInfo probeVst3Factory (const char* modulePath)
{
    Vst3FactoryInfo info;
    // RTLD_NOW makes an unresolved symbol fail here, not in the middle of the probe; RTLD_LOCAL
    // keeps the module's symbols from later loaded libraries.
    void* module = dlopen (modulePath, RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
    {
        info.error = dlerror();
        return info;
    }

    auto entry = reinterpret_cast<ModuleEntry> (dlsym (module, "ModuleEntry"));
    auto exit = reinterpret_cast<ModuleExit> (dlsym (module, "ModuleExit"));
    auto getFactory = reinterpret_cast<GetFactory> (dlsym (module, "GetPluginFactory"));

    // Neither failure calls ModuleExit, as it pairs with a ModuleEntry that succeeded.
    if (entry == nullptr || exit == nullptr || getFactory == nullptr)
        info.error = "ModuleEntry, ModuleExit or GetPluginFactory is missing";
    else if (!entry (module))
        info.error = "ModuleEntry failed";
    else
    {
        if (auto* factory = getFactory())
        {
            readClasses (*factory, info);
            factory->release();
        }
        else
        {
            info.error = "GetPluginFactory returned nothing";
        }
        // Comes after the factory's release, while the module's code is still mapped.
        exit();
    }

    dlclose (module);
    return info;
}
} // namespace calvendrio_test
