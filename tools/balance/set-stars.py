#!/usr/bin/env python3
"""Sets each station's star points in assets/stations.xml (TwoStarScore, ThreeStarScore) to the
figures the difficulty curve suggests (docs/balance.csv, made by tools/balance/balance.sh), and
changes nothing else of the file, its line ends included.

usage: tools/balance/set-stars.py [docs/balance.csv] [assets/stations.xml]"""
import csv
import re
import sys


def main():
    curve = sys.argv[1] if len(sys.argv) > 1 else "docs/balance.csv"
    stations = sys.argv[2] if len(sys.argv) > 2 else "assets/stations.xml"
    with open(curve, newline="") as f:
        stars = {row["station"]: (row["two_star_score"], row["three_star_score"]) for row in csv.DictReader(f)}
    with open(stations, newline="") as f:
        text = f.read()

    def set_line(match):
        line = match.group(0)
        station = re.search(r' ID="(\d+)"', line).group(1)
        if station not in stars:
            return line
        two, three = stars[station]
        if int(two) <= 0:
            sys.exit(f"station {station}: no completion to set its stars from")
        line = re.sub(r'TwoStarScore="\d+"', f'TwoStarScore="{two}"', line)
        return re.sub(r'ThreeStarScore="\d+"', f'ThreeStarScore="{three}"', line)

    text = re.sub(r"<Station [^>]*/>", set_line, text)
    with open(stations, "w", newline="") as f:
        f.write(text)


if __name__ == "__main__":
    main()
