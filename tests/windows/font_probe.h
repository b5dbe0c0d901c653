// What the driver and the font probe it injects agree on.
#pragma once

namespace font_probe {

inline constexpr const wchar_t* MessageName = L"Kuchtiklo.Tests.FontProbe";
inline constexpr const wchar_t* MappingName = L"Local\\Kuchtiklo.Tests.FontProbe";
inline constexpr const char* HookName = "FontProbeHook";

}  // namespace font_probe
