#pragma once

// What the application's bundle says of itself.
namespace AppBundle {

// The version the application reports to the gateway and the version-management service.
inline constexpr const char* kShortVersionString = "1.0.0";
// The platform the application reports.
inline constexpr const char* kPlatformType = "ios";

} // namespace AppBundle
