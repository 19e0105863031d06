#pragma once
// TypeName<T>(): a readable name of a type at compile time, for messages such as the object
// pool's leak guard ("std::vector<int>", "common::Pcg32"). Read from the compiler's own spelling
// of the function's signature, so it needs no registration and no RTTI.

#include <string_view>

namespace common {

namespace detail {

constexpr std::string_view TrimmedTypeName(std::string_view signature) {
#if defined(_MSC_VER) && !defined(__clang__)
    // "... __cdecl common::detail::RawTypeName<class std::vector<int,...> >(void)"
    const size_t start = signature.find("RawTypeName<") + 12;
    const size_t end = signature.rfind(">(void)");
    std::string_view name = signature.substr(start, end - start);
    for (std::string_view prefix : {"class ", "struct ", "enum ", "union "})
        if (name.starts_with(prefix)) name.remove_prefix(prefix.size());
    while (name.ends_with(' '))
        name.remove_suffix(1);
    return name;
#else
    // GCC: "... RawTypeName() [with T = std::vector<int>; std::string_view = ...]"
    // Clang: "... RawTypeName() [T = std::vector<int>]"
    const size_t start = signature.find("T = ") + 4;
    size_t end = signature.find(';', start);
    if (end == std::string_view::npos) end = signature.rfind(']');
    return signature.substr(start, end - start);
#endif
}

template <class T> constexpr std::string_view RawTypeName() {
#if defined(_MSC_VER) && !defined(__clang__)
    return TrimmedTypeName(__FUNCSIG__);
#else
    return TrimmedTypeName(__PRETTY_FUNCTION__);
#endif
}

} // namespace detail

template <class T> constexpr std::string_view TypeName() {
    return detail::RawTypeName<T>();
}

} // namespace common
