# Who the plug-in says it is. Every deliverable (VST3, VST2, LV2, standalone, the
# AAX stand-in) and the renderer take their identity from these settings only.

set(CALVENDRIO_PRODUCT_NAME     "Calvendrio 2")
set(CALVENDRIO_DESCRIPTION      "Calvendrio 2")
set(CALVENDRIO_COMPANY_NAME     "Velderwerk, Inc.")
set(CALVENDRIO_MANUFACTURER_CODE "Vlwk")
set(CALVENDRIO_PLUGIN_CODE      "Cvd2")
set(CALVENDRIO_VERSION          "2.1.2")
set(CALVENDRIO_VERSION_CODE     "0x20102")

# The maker's contact details are placeholders of our own under example.com,
# kept here and nowhere else.
set(CALVENDRIO_COMPANY_DOMAIN   "velderwerk.example.com")
set(CALVENDRIO_COMPANY_WEBSITE  "https://velderwerk.example.com")
set(CALVENDRIO_COMPANY_EMAIL    "support@velderwerk.example.com")
set(CALVENDRIO_BUNDLE_ID        "com.example.velderwerk.Calvendrio2")

# A stable LV2 URI of our own. Debian's JUCE names the URI after the product and
# ignores LV2URI, so the build sets JucePlugin_LV2URI itself.
set(CALVENDRIO_LV2_URI          "urn:velderwerk:calvendrio2")
