#pragma once
// --dump-state FILE: the table's state written as text when the run ends (the end of --frames, of
// a replay, or the window closed), for end-to-end tests and bug reports.

#include <string>

namespace engine::device {
class Device;
}
namespace table {
class TableUI;
}

namespace content {

void DumpStateAtEnd(table::TableUI& table, engine::device::Device& device, std::string file);

} // namespace content
