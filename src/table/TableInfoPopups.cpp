// TableUI: what is new on the table is explained by the play screen, which the table knows only
// as its owner.

#include "table/TableUI.h"

namespace table {

void TableUI::ShowInfoPopupFor(pieces::PipeAssemblyTypes type) {
    if (GameWindow) GameWindow->ShowInfoPopupFor(type);
}

void TableUI::ShowInfoPopupFor(const CellBonusUI& bonus) {
    if (GameWindow) GameWindow->ShowInfoPopupFor(bonus);
}

} // namespace table
