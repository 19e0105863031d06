# tools/check-floors.py on a small tree: an include up the floors and one that brings drawing
# into the table's model are each reported with their file and line; what the model may include
# passes.
file(REMOVE_RECURSE "${WORK}")
file(WRITE "${WORK}/src/table/Up.h" "#pragma once\n#include \"flow/Station.h\"\n")
file(WRITE "${WORK}/src/table/model/Drawn.h" "#pragma once\n#include \"table/model/Plain.h\"\n#include \"engine/ui/Image.h\"\n")
file(WRITE "${WORK}/src/table/model/Plain.h"
     "#pragma once\n#include \"common/Cell.h\"\n#include \"pieces/PipeTypes.h\"\n#include \"table/CellArray.h\"\n#include <vector>\n")
execute_process(COMMAND python3 "${CHECK}" "${WORK}/src" OUTPUT_VARIABLE out RESULT_VARIABLE code)
foreach(expected "table/Up.h:2 includes flow/ from the table floor"
                 "table/model/Drawn.h:3 includes engine/ui/Image.h into the table's model")
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "check-floors.py did not report '${expected}':\n${out}")
  endif()
endforeach()
if(NOT code EQUAL 1 OR out MATCHES "Plain.h")
  message(FATAL_ERROR "check-floors.py exit code ${code}, output:\n${out}")
endif()
