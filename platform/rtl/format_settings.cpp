// The default number format, read from the user's locale once, when first needed.
#include "rtl/sysutils.h"

namespace rtl {
namespace {

constinit TFormatSettings current;
constinit FormatSettingsSource pending = nullptr;

}  // namespace

const TFormatSettings& DefaultFormatSettings() {
    if (pending != nullptr) {
        current = pending();
        pending = nullptr;
    }
    return current;
}

void SetDefaultFormatSettings(const TFormatSettings& settings) {
    current = settings;
    pending = nullptr;
}

void ReadDefaultFormatSettingsFrom(FormatSettingsSource source) { pending = source; }

}  // namespace rtl
