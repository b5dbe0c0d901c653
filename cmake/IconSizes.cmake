# The application icon's sizes in pixels: resources/icons holds a PNG of each (tools/render-resources.sh
# draws them), the .ico and the Linux executable carry each, the .deb installs each.
set(KUCHTIKLO_ICON_SIZES 16 32 48 64 128 256)
# The same, comma-separated, for C++ that lists them ({KUCHTIKLO_ICON_SIZES}).
string(JOIN "," KUCHTIKLO_ICON_SIZES_CSV ${KUCHTIKLO_ICON_SIZES})
