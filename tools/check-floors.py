#!/usr/bin/env python3
"""Fails when a file under src/ includes a header of a higher floor of the house.

The floors, from the ground up: engine < common < pieces, audio, i18n < persistence < app <
effects < table < controls < flow < content (main.cpp stands above them all). A lower floor knows a
higher one only through a base class or an interface it owns itself. A file's floor is its top
folder under src/: content/scenes/ and engine/ui/ stand on the content and the engine floor.
The table's model (table/model) plays games with no screen and no sound: it includes nothing that
draws, sounds or holds nodes, of the pieces only their plain data, and of the table only itself
and the table's plain value types.
Usage: check-floors.py [SRC_DIR]
"""
import pathlib
import re
import sys

FLOORS = {"engine": 0, "common": 1, "pieces": 2, "audio": 2, "i18n": 2, "persistence": 3,
          "app": 4, "effects": 5, "table": 6, "controls": 7, "flow": 8, "content": 9}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^/"]+)/', re.M)
MODEL = ("table", "model")
MODEL_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
MODEL_MAY_INCLUDE = re.compile(
    r"^(engine/core/(Math|Time)\.h|common/(Cell|CommonMath|CurvePoints|EnumText|FunctionFloat|FunctionInt|Pcg32)\.h|"
    r"pieces/(PipeAssembly|PipeTypes|PipeAssemblyTypes|PipeAssemblyPools|StationParameters)\.h|"
    r"table/(CellArray|TableTypes)\.h|table/model/)")


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    faults = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp", ".inc") or len(path.relative_to(src).parts) < 2:
            continue
        own = path.relative_to(src).parts[0]
        if own not in FLOORS:
            continue
        text = path.read_text(encoding="utf-8")
        for match in INCLUDE.finditer(text):
            folder = match.group(1)
            if FLOORS.get(folder, -1) > FLOORS[own]:
                line = text.count("\n", 0, match.start()) + 1
                faults.append(f"{path}:{line} includes {folder}/ from the {own} floor")
        if path.relative_to(src).parts[:2] == MODEL:
            for match in MODEL_INCLUDE.finditer(text):
                if not MODEL_MAY_INCLUDE.match(match.group(1)):
                    line = text.count("\n", 0, match.start()) + 1
                    faults.append(f"{path}:{line} includes {match.group(1)} into the table's model")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
