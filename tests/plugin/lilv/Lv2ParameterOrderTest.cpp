// LV2 hosts list patch parameters sorted by their URIs (the LV2 data has no
// order of its own): sorted so, the bundle's parameters are in index order.
#include "BundleUnderTest.h"
#include "Lv2TestHost.h"

#include <lv2/patch/patch.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace calvendrio_lv2;

TEST (Lv2ParameterOrder, SortedByUriTheParametersAreInIndexOrder)
{
    Lv2World world (bundleUnderTest());
    const auto* plugin = world.findPlugin (CALVENDRIO_LV2_URI);
    ASSERT_NE (plugin, nullptr) << "lilv finds no " << CALVENDRIO_LV2_URI << " in " << bundleUnderTest();

    // lilv reads the plug-in's own data files only when asked about the plug-in.
    ASSERT_GT (lilv_plugin_get_num_ports (plugin), 0u);
    auto* writable = lilv_new_uri (world.get(), LV2_PATCH__writable);
    auto* label = lilv_new_uri (world.get(), LILV_NS_RDFS "label");
    auto* properties = lilv_world_find_nodes (world.get(), lilv_plugin_get_uri (plugin), writable, nullptr);
    std::vector<std::string> uris;
    LILV_FOREACH (nodes, i, properties)
    uris.emplace_back (lilv_node_as_uri (lilv_nodes_get (properties, i)));
    std::sort (uris.begin(), uris.end());

    std::vector<std::string> names;
    for (const auto& uri : uris)
    {
        auto* subject = lilv_new_uri (world.get(), uri.c_str());
        auto* name = lilv_world_get (world.get(), subject, label, nullptr);
        names.emplace_back (name != nullptr ? lilv_node_as_string (name) : "(no label)");
        lilv_node_free (name);
        lilv_node_free (subject);
    }
    lilv_nodes_free (properties);
    lilv_node_free (label);
    lilv_node_free (writable);

    const std::vector<std::string> indexOrder = { "Input Drive", "High Cut",  "Low Cut",      "Saturation",
                                                  "LFO Rate",    "LFO Depth", "Delay Time",   "--",
                                                  "Feedback",    "Mix",       "Output Level", "x2 Time",
                                                  "Tempo Sync",  "Loop",      "Reverse",      "Ping-Pong",
                                                  "Mode",        "Width" };
    EXPECT_EQ (names, indexOrder);
}
