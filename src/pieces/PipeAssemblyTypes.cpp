/*
 * Describes the 40 piece shapes as data and answers which of them turn or overwrite. CATALOGUE is
 * indexed by a type's number, so its rows must stay in the order of the enum; the names in front
 * of the rows are comments that nothing checks. In a row x grows to the right and y upwards:
 * T05_Curve3 continues its DownRight corner with a Vertical at (0, -1) and a Horizontal at (1, 0).
 * The table is constant and the functions keep no state.
 */
#include "pieces/PipeAssemblyTypes.h"

#include <stdexcept>
#include <vector>

namespace pieces {

namespace {
using P = PipeTypes;

// Every shape cell by cell, in creation order: the first cell becomes the first child of the
// piece's pipe folder (the special pieces are read through it).
const std::array<std::vector<CatalogueCell>, PIPE_ASSEMBLY_TYPE_COUNT> CATALOGUE{{
    /* T00_Custom */ {},
    /* T01_Razor */ {{P::Razor, {0, 0}}},
    /* T02_Recycler */ {{P::Recycler, {0, 0}}},
    /* T03_Straigth1 */ {{P::Vertical, {0, 0}}},
    /* T04_Curve1 */ {{P::DownRight, {0, 0}}},
    /* T05_Curve3 */ {{P::DownRight, {0, 0}}, {P::Vertical, {0, -1}}, {P::Horizontal, {1, 0}}},
    /* T06_Straight3 */ {{P::Horizontal, {0, 0}}, {P::Horizontal, {-1, 0}}, {P::Horizontal, {1, 0}}},
    /* T07_Curve4A */
    {{P::DownLeft, {0, 0}}, {P::Horizontal, {-1, 0}}, {P::Vertical, {0, -1}}, {P::Vertical, {0, -2}}},
    /* T08_Curve4B */
    {{P::DownRight, {0, 0}}, {P::Horizontal, {1, 0}}, {P::Vertical, {0, -1}}, {P::Vertical, {0, -2}}},
    /* T09_Z4A */
    {{P::DownLeft, {0, 0}}, {P::Horizontal, {-1, 0}}, {P::UpRight, {0, -1}}, {P::Horizontal, {1, -1}}},
    /* T10_Z4B */
    {{P::DownRight, {0, 0}}, {P::Horizontal, {1, 0}}, {P::UpLeft, {0, -1}}, {P::Horizontal, {-1, -1}}},
    /* T11_Z5A */
    {{P::Vertical, {0, 0}},
     {P::DownLeft, {0, 1}},
     {P::Horizontal, {-1, 1}},
     {P::UpRight, {0, -1}},
     {P::Horizontal, {1, -1}}},
    /* T12_Z5B */
    {{P::Vertical, {0, 0}},
     {P::DownRight, {0, 1}},
     {P::Horizontal, {1, 1}},
     {P::UpLeft, {0, -1}},
     {P::Horizontal, {-1, -1}}},
    /* T13_U5 */
    {{P::Horizontal, {0, 0}},
     {P::UpRight, {-1, 0}},
     {P::Vertical, {-1, 1}},
     {P::UpLeft, {1, 0}},
     {P::Vertical, {1, 1}}},
    /* T14_U2 */ {{P::UpRight, {0, 0}}, {P::UpLeft, {1, 0}}},
    /* T15_U4 */ {{P::UpRight, {0, 0}}, {P::Vertical, {0, 1}}, {P::UpLeft, {1, 0}}, {P::Vertical, {1, 1}}},
    /* T16_Straight5 */
    {{P::Horizontal, {0, 0}},
     {P::Horizontal, {-1, 0}},
     {P::Horizontal, {-2, 0}},
     {P::Horizontal, {1, 0}},
     {P::Horizontal, {2, 0}}},
    /* T17_Z2A */ {{P::DownLeft, {0, 0}}, {P::UpRight, {0, -1}}},
    /* T18_Z2B */ {{P::DownRight, {0, 0}}, {P::UpLeft, {0, -1}}},
    /* T19_Hook4A */
    {{P::DownRight, {0, 0}}, {P::UpLeft, {0, -1}}, {P::UpRight, {-1, -1}}, {P::Vertical, {-1, 0}}},
    /* T20_Hook4B */
    {{P::DownLeft, {0, 0}}, {P::UpRight, {0, -1}}, {P::UpLeft, {1, -1}}, {P::Vertical, {1, 0}}},
    /* T21_J3 */ {{P::UpLeft, {0, 0}}, {P::Vertical, {0, 1}}, {P::UpRight, {-1, 0}}},
    /* T22_J4 */
    {{P::UpLeft, {0, 0}},
     {P::Vertical, {0, 1}},
     {P::Vertical, {0, 2}},
     {P::UpRight, {-1, 0}},
     {P::Vertical, {-1, 1}}},
    /* T23_Stairs4 */
    {{P::UpLeft, {0, 0}}, {P::DownRight, {0, 1}}, {P::DownRight, {-1, 0}}, {P::UpLeft, {-1, -1}}},
    /* T24_Stairs5 */
    {{P::DownRight, {0, 0}},
     {P::UpLeft, {1, 0}},
     {P::Vertical, {1, 1}},
     {P::UpLeft, {0, -1}},
     {P::Horizontal, {-1, -1}}},
    /* T25_S6A */
    {{P::UpRight, {0, 0}},
     {P::DownRight, {0, 1}},
     {P::Horizontal, {1, 1}},
     {P::DownLeft, {1, 0}},
     {P::UpLeft, {1, -1}},
     {P::Horizontal, {0, -1}}},
    /* T26_S6B */
    {{P::UpLeft, {0, 0}},
     {P::DownLeft, {0, 1}},
     {P::Horizontal, {-1, 1}},
     {P::DownRight, {-1, 0}},
     {P::UpRight, {-1, -1}},
     {P::Horizontal, {0, -1}}},
    /* T27_Fi3A */ {{P::Vertical, {0, 0}}, {P::DownRight, {0, 1}}, {P::UpLeft, {0, -1}}},
    /* T28_Fi3B */ {{P::Vertical, {0, 0}}, {P::DownLeft, {0, 1}}, {P::UpRight, {0, -1}}},
    /* T29_J6 */
    {{P::UpLeft, {0, 0}},
     {P::Vertical, {0, 1}},
     {P::Vertical, {0, 2}},
     {P::Vertical, {0, 3}},
     {P::Horizontal, {-1, 0}},
     {P::UpRight, {-2, 0}}},
    /* T30_Crutch4A */
    {{P::Vertical, {0, 0}}, {P::DownLeft, {0, 1}}, {P::Vertical, {0, -1}}, {P::Vertical, {0, -2}}},
    /* T31_Crutch4B */
    {{P::Vertical, {0, 0}}, {P::DownRight, {0, 1}}, {P::Vertical, {0, -1}}, {P::Vertical, {0, -2}}},
    /* T32_Brick1 */ {{P::Brick, {0, 0}}},
    /* T33_OverwriterStraight1 */ {{P::Vertical, {0, 0}}},
    /* T34_OverwriterCurve1 */ {{P::UpRight, {0, 0}}},
    /* T35_OverwriterStraight3 */
    {{P::Horizontal, {0, 0}}, {P::Horizontal, {-1, 0}}, {P::Horizontal, {1, 0}}},
    /* T36_OverwriterCurve3 */ {{P::DownRight, {0, 0}}, {P::Vertical, {0, -1}}, {P::Horizontal, {1, 0}}},
    /* T37_OverwriterU5 */
    {{P::Horizontal, {0, 0}},
     {P::UpRight, {-1, 0}},
     {P::Vertical, {-1, 1}},
     {P::UpLeft, {1, 0}},
     {P::Vertical, {1, 1}}},
    /* T38_OverwriterU2 */ {{P::UpRight, {0, 0}}, {P::UpLeft, {1, 0}}},
    /* T39_Bomb */ {{P::Bomb, {0, 0}}},
}};
} // namespace

// The span looks straight into CATALOGUE and owns nothing; a caller may keep it while the program
// runs but cannot change a shape through it.
std::span<const CatalogueCell> GetCatalogueCells(PipeAssemblyTypes type) {
    const auto index = static_cast<int32_t>(type);
    // The test comes before the cast to size_t, which would turn -1 into a huge index. MAX is 40
    // and is refused too: having a member name, it reads "ERROR-3004: MAX", while 41 reads
    // "ERROR-3004: 41".
    if (index < 0 || index >= PIPE_ASSEMBLY_TYPE_COUNT)
        throw std::runtime_error("ERROR-3004: " + PipeAssemblyTypeText(type));
    return CATALOGUE[static_cast<size_t>(index)];
}

bool IsRotatable(PipeAssemblyTypes type) {
    // A type turns unless it is listed, so a new type that must not turn needs a case here.
    // T00_Custom, whose row has no cells, counts as turnable, and so does a number outside the
    // enum.
    switch (type) {
    case PipeAssemblyTypes::T01_Razor:
    case PipeAssemblyTypes::T02_Recycler:
    case PipeAssemblyTypes::T32_Brick1:
    case PipeAssemblyTypes::T39_Bomb:
        return false;
    default:
        return true;
    }
}

bool IsOverwriter(PipeAssemblyTypes type) {
    // Compares numbers, so the six overwriter types must stay side by side in the enum, 33 to 38.
    // T32_Brick1 and T39_Bomb lie just outside; a type inserted between the two ends would become
    // an overwriter.
    return type >= PipeAssemblyTypes::T33_OverwriterStraight1 && type <= PipeAssemblyTypes::T38_OverwriterU2;
}

bool MakesOverwriterCells(PipeAssemblyTypes type) {
    // The bomb is added here and not in IsOverwriter, so the two functions differ for T39_Bomb:
    // false there, true here.
    return IsOverwriter(type) || type == PipeAssemblyTypes::T39_Bomb;
}

std::string PipeAssemblyTypeText(PipeAssemblyTypes type) {
    // An empty name marks a value that is no member. It must still give a text, because
    // GetCatalogueCells builds its error message from such values.
    const std::string_view name = common::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

} // namespace pieces
