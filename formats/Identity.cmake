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
set(CALVENDRIO_COMPANY_WEBSITE  "https://${CALVENDRIO_COMPANY_DOMAIN}")
set(CALVENDRIO_COMPANY_EMAIL    "support@${CALVENDRIO_COMPANY_DOMAIN}")

# Reverse-domain identifiers: the domain read backwards, then the name without
# its blank. The AAX effect identifier is this same text.
string(REPLACE "." ";" _domain_parts "${CALVENDRIO_COMPANY_DOMAIN}")
list(REVERSE _domain_parts)
list(JOIN _domain_parts "." _reverse_domain)
string(REPLACE " " "" _name_without_blank "${CALVENDRIO_PRODUCT_NAME}")
set(CALVENDRIO_BUNDLE_ID        "${_reverse_domain}.${_name_without_blank}")
set(CALVENDRIO_AAX_IDENTIFIER   "${CALVENDRIO_BUNDLE_ID}")

# AAX category by JUCE's name for it; JUCE turns it into the category bit (Delay
# is 0x10) for the real AAX build, and the stand-in reads the same value.
set(CALVENDRIO_AAX_CATEGORY     "ePlugInCategory_Delay")

# A stable LV2 URI of our own. Debian's JUCE names the URI after the product and
# ignores LV2URI, so the build sets JucePlugin_LV2URI itself.
set(CALVENDRIO_LV2_URI          "urn:velderwerk:calvendrio2")
