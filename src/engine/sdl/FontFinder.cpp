/*
 * Asks fontconfig for the nearest scalable, upright font of a family and accepts it only if the
 * match itself carries that family name. The request is built as a pattern, widened by the
 * configuration's substitutions, matched, and then read for file, face index and weight.
 */
#include "engine/sdl/FontFinder.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine::sdl {

namespace {
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};

// A configuration of our own, loaded on the first lookup (about 12 ms) and freed at exit: the
// library's default one is never freed, which the leak checker rightly reports.
FcConfig* Config() {
    static const std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
    return config.get();
}

const FcChar8* Chars(const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
}

// A font can list several family names, so each is tried until fontconfig reports no more. Case is
// ignored.
bool HasFamily(const FcPattern& font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(&font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(name, Chars(family)) == 0) return true;
    return false;
}
} // namespace

std::optional<FontFile> FindFontFile(const std::string& family, bool bold) {
    FcConfig* config = Config();
    if (!config) return std::nullopt;
    const Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, Chars(family));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have run. They may add other families to the
    // pattern, which is why the result is checked against `family` and not against the pattern.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const Pattern match(FcFontMatch(config, pattern.get(), &result));
    if (!match || !HasFamily(*match, family)) return std::nullopt;

    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    // The path is copied here because `file` points into `match`, which is freed on return.
    FontFile out{reinterpret_cast<const char*>(file), 0, false};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &out.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight);
    // Asked for bold in a family with only a regular face, the match can be that face; `bold` then
    // stays false.
    out.bold = weight >= FC_WEIGHT_BOLD;
    return out;
}

} // namespace engine::sdl
