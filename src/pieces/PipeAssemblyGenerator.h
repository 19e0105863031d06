#pragma once
// PipeAssemblyGenerator: builds the nodes of pieces. Create shows a piece's data (a catalogue
// type, or a piece the table's model dealt or lifted off the table); pieces are also built from
// cells taken off the table (the recycler) and along a path of cells (the menu's logo). Which
// piece comes next is the table model's to choose: it deals from its pool with its generator.

#include "common/Cell.h"
#include "common/Pcg32.h"
#include "engine/core/Node.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssembly.h"
#include "pieces/PipeAssemblyTypes.h"

#include <span>

namespace pieces {

class PipeAssemblyUI;
class PipeUI;

// Where the recycler's cells come from: the table hands a cell over and forgets it.
class IPipeCellSource {
public:
    virtual ~IPipeCellSource() = default;
    // Takes the cell object at a table cell out of the table's grid and returns it; null when
    // the cell holds none.
    virtual PipeUI* PickUpPipe(common::Cell cell) = 0;
};

class PipeAssemblyGenerator {
public:
    // A new piece of `type` under `parent`; "ERROR-3004: " and the type's name for a value that
    // is no shape (nothing is made then).
    static PipeAssemblyUI* Create(PipeAssemblyTypes type, engine::Node& parent, int playerIndex,
                                  const PieceColors& station, engine::Vec2 cellSize);
    // The view of a piece's data: its type, its cells and its player, turned as the data is.
    static PipeAssemblyUI* Create(const PipeAssembly& data, engine::Node& parent, const PieceColors& station,
                                  engine::Vec2 cellSize);

    // A turnable piece of the table's cells on `path`, taken off the table, placed at `axisCell`
    // (an empty cell of the path adds nothing).
    static PipeAssemblyUI* CreateFromTable(IPipeCellSource& table, std::span<const common::Cell> path,
                                           common::Cell axisCell, engine::Node& parent, engine::Vec2 cellSize,
                                           int playerIndex, const PieceColors& station);
    // A piece of new pipes following `path`, each opening towards its neighbours on the path
    // (cellBeforePath and cellAfterPath at the ends). "ERROR-1047" when a cell is not next to the
    // one before it, "ERROR-1048" when it is not next to the one after it (nothing is made then).
    static PipeAssemblyUI* CreateFromPath(std::span<const common::Cell> path, common::Cell cellBeforePath,
                                          common::Cell cellAfterPath, const PieceColors& station,
                                          common::Cell axisCell, bool showAxis, engine::Node& parent,
                                          engine::Vec2 cellSize);
};

} // namespace pieces
