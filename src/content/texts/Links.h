#pragma once
// The game's links to the outside, in one place: what the about window, sharing, rating and the
// support mail open. The game has no store pages or web site of its own yet, so these are
// placeholders under the reserved ".example" domain: they can never reach anybody's server, and a
// mail to the support address can never be delivered. Replace them here when the real ones exist.

#include <array>
#include <string_view>

namespace content::links {

inline constexpr const char* EMAIL_SUPPORT = "support@zarnelo.example";
inline constexpr const char* WEB_URL = "https://zarnelo.example/";
inline constexpr const char* APP_URL_IOS = "https://zarnelo.example/app-store";
inline constexpr const char* APP_URL_ANDROID = "https://zarnelo.example/google-play";
inline constexpr const char* APP_URL_OTHER = "https://zarnelo.example/download";
inline constexpr const char* DEVELOPER_URL = "https://zarnelo.example/more-games";

// The devices (their DeviceIdentifier) on which a long press on the main menu's title flips debug
// mode. None: a player's device never gets there.
inline constexpr std::array<std::string_view, 0> DEVELOPMENT_DEVICES{};

} // namespace content::links
