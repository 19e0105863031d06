#include "content/developer/StateDump.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "table/TableStateDump.h"
#include "table/TableUI.h"

#include <fstream>

namespace content {

void DumpStateAtEnd(table::TableUI& table, engine::device::Device& device, std::string file) {
    // Bound to the table: a table gone before the end leaves nothing to write.
    device.QuitAsked.Add(&table, [&table, &device, file = std::move(file)] {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << table::DumpState(table);
        out.close();
        if (out) return;
        engine::Log::Error(engine::Format("Cannot write the state dump {0}.", file));
        device.FailRun();
    });
}

} // namespace content
