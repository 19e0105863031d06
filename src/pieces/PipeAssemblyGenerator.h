#pragma once
// PipeAssemblyGenerator: builds pieces. Create makes a piece of a catalogue type; CreateRandom
// draws the type from the current difficulty pool, which switches to a help pool while the player
// struggles; the introducing piece shows each level's newest shape first. Pieces are also built
// from cells taken off the table (the recycler) and along a path of cells (the menu's logo).
//
// One generator belongs to each table; its only changing state is the current pool.

#include "common/Cell.h"
#include "common/Pcg32.h"
#include "engine/core/Node.h"
#include "pieces/PieceColors.h"
#include "pieces/PipeAssemblyPools.h"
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
    PipeAssemblyPools CurrentPipeAssemblyPool() const { return currentPipeAssemblyPool; }

    // A new piece of `type` under `parent`; "ERROR-3004: " and the type's name for a value that
    // is no shape (nothing is made then).
    static PipeAssemblyUI* Create(PipeAssemblyTypes type, engine::Node& parent, int playerIndex,
                                  const PieceColors& station, engine::Vec2 cellSize);

    // A piece whose type is drawn from the current pool by its weights, with the table's generator.
    PipeAssemblyUI* CreateRandom(common::Pcg32& random, engine::Node& parent, int playerIndex,
                                 const PieceColors& station, engine::Vec2 cellSize) const;
    // The newest shape of the current pool (its mirror half for the second player).
    PipeAssemblyUI* CreateIndroducingPipeAssembly(engine::Node& parent, int playerIndex,
                                                  const PieceColors& station, engine::Vec2 cellSize) const;
    // Chooses the current pool from the station's pool and the table's measures (percent).
    void RefreshPipeAssemblyPoolIfUserNeedsHelp(PipeAssemblyPools defaultPipeAssemblyPool,
                                                double tableFillAmount, double badCellsPercentage);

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

private:
    PipeAssemblyPools currentPipeAssemblyPool = PipeAssemblyPools::Novice1;
};

} // namespace pieces
