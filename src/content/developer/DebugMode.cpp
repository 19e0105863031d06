/*
 * Reads the application object's debug flag afresh on each call and passes it on to the target's
 * active state.
 */
#include "content/developer/DebugMode.h"

#include "app/ProgramGlobal.h"
#include "engine/core/Node.h"

namespace content {

bool IsDebugMode() {
    const app::ProgramGlobal* global = app::ProgramGlobal::The.Get();
    return global && global->IsDebug();
}

void ShownInDebugMode::Apply() {
    if (target) target->SetActive(IsDebugMode());
}

} // namespace content
