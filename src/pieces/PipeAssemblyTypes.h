#pragma once
// The catalogue of the 40 piece shapes: each type's cells in creation order, relative to the
// piece's axis cell, and which types cannot turn or overwrite pipes.

#include "common/Cell.h"
#include "common/EnumText.h"
#include "pieces/PipeTypes.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace pieces {

enum class PipeAssemblyTypes : int32_t {
    T00_Custom,
    T01_Razor,
    T02_Recycler,
    T03_Straigth1,
    T04_Curve1,
    T05_Curve3,
    T06_Straight3,
    T07_Curve4A,
    T08_Curve4B,
    T09_Z4A,
    T10_Z4B,
    T11_Z5A,
    T12_Z5B,
    T13_U5,
    T14_U2,
    T15_U4,
    T16_Straight5,
    T17_Z2A,
    T18_Z2B,
    T19_Hook4A,
    T20_Hook4B,
    T21_J3,
    T22_J4,
    T23_Stairs4,
    T24_Stairs5,
    T25_S6A,
    T26_S6B,
    T27_Fi3A,
    T28_Fi3B,
    T29_J6,
    T30_Crutch4A,
    T31_Crutch4B,
    T32_Brick1,
    T33_OverwriterStraight1,
    T34_OverwriterCurve1,
    T35_OverwriterStraight3,
    T36_OverwriterCurve3,
    T37_OverwriterU5,
    T38_OverwriterU2,
    T39_Bomb,
    MAX,
};

constexpr int PIPE_ASSEMBLY_TYPE_COUNT = static_cast<int>(PipeAssemblyTypes::MAX); // 40

struct CatalogueCell {
    PipeTypes kind;
    common::Cell cell;
};

// The cells of a shape in creation order; empty for T00_Custom. Throws "ERROR-3004: " and the
// type's name (or number) for a value that is no shape.
std::span<const CatalogueCell> GetCatalogueCells(PipeAssemblyTypes type);

bool IsRotatable(PipeAssemblyTypes type);
bool IsOverwriter(PipeAssemblyTypes type);
// Whether Create makes the type's cells as overwriter cells (the overwriter types and the bomb).
bool MakesOverwriterCells(PipeAssemblyTypes type);

// The member name, or the number for a value without one.
std::string PipeAssemblyTypeText(PipeAssemblyTypes type);

} // namespace pieces

template <> struct common::EnumInfo<pieces::PipeAssemblyTypes> {
    using T = pieces::PipeAssemblyTypes;
    static constexpr std::array<EnumMember<T>, 41> members{{
        {T::T00_Custom, "T00_Custom"},
        {T::T01_Razor, "T01_Razor"},
        {T::T02_Recycler, "T02_Recycler"},
        {T::T03_Straigth1, "T03_Straigth1"},
        {T::T04_Curve1, "T04_Curve1"},
        {T::T05_Curve3, "T05_Curve3"},
        {T::T06_Straight3, "T06_Straight3"},
        {T::T07_Curve4A, "T07_Curve4A"},
        {T::T08_Curve4B, "T08_Curve4B"},
        {T::T09_Z4A, "T09_Z4A"},
        {T::T10_Z4B, "T10_Z4B"},
        {T::T11_Z5A, "T11_Z5A"},
        {T::T12_Z5B, "T12_Z5B"},
        {T::T13_U5, "T13_U5"},
        {T::T14_U2, "T14_U2"},
        {T::T15_U4, "T15_U4"},
        {T::T16_Straight5, "T16_Straight5"},
        {T::T17_Z2A, "T17_Z2A"},
        {T::T18_Z2B, "T18_Z2B"},
        {T::T19_Hook4A, "T19_Hook4A"},
        {T::T20_Hook4B, "T20_Hook4B"},
        {T::T21_J3, "T21_J3"},
        {T::T22_J4, "T22_J4"},
        {T::T23_Stairs4, "T23_Stairs4"},
        {T::T24_Stairs5, "T24_Stairs5"},
        {T::T25_S6A, "T25_S6A"},
        {T::T26_S6B, "T26_S6B"},
        {T::T27_Fi3A, "T27_Fi3A"},
        {T::T28_Fi3B, "T28_Fi3B"},
        {T::T29_J6, "T29_J6"},
        {T::T30_Crutch4A, "T30_Crutch4A"},
        {T::T31_Crutch4B, "T31_Crutch4B"},
        {T::T32_Brick1, "T32_Brick1"},
        {T::T33_OverwriterStraight1, "T33_OverwriterStraight1"},
        {T::T34_OverwriterCurve1, "T34_OverwriterCurve1"},
        {T::T35_OverwriterStraight3, "T35_OverwriterStraight3"},
        {T::T36_OverwriterCurve3, "T36_OverwriterCurve3"},
        {T::T37_OverwriterU5, "T37_OverwriterU5"},
        {T::T38_OverwriterU2, "T38_OverwriterU2"},
        {T::T39_Bomb, "T39_Bomb"},
        {T::MAX, "MAX"},
    }};
};
