#pragma once
// Names of enumeration members, for the settings file and the logs. An enumeration that is
// written or read by name specialises EnumInfo with its members in declaration order:
//
//   template <> struct EnumInfo<Languages> {
//       static constexpr std::array<EnumMember<Languages>, 2> members{{{Languages::Magyar, "Magyar"}, ...}};
//   };

#include <optional>
#include <string_view>
#include <type_traits>

namespace common {

template <class T> struct EnumMember {
    T value;
    std::string_view name;
};

template <class T> struct EnumInfo; // specialised per enumeration

// An enumeration whose members have names.
template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumInfo<T>::members;
};

template <class T> std::string_view EnumName(T value) {
    for (const auto& member : EnumInfo<T>::members)
        if (member.value == value) return member.name;
    return {};
}

template <class T> std::optional<T> EnumFromName(std::string_view name) {
    for (const auto& member : EnumInfo<T>::members)
        if (member.name == name) return member.value;
    return std::nullopt;
}

template <class T> std::optional<T> EnumFromNumber(long long number) {
    for (const auto& member : EnumInfo<T>::members)
        if (static_cast<long long>(member.value) == number) return member.value;
    return std::nullopt;
}

} // namespace common
