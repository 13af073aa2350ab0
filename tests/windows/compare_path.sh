#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tolvane-path built for Linux and for Windows print the same bytes for the
# same input: 10,000 --batch lines, and an ADIF log given its paths. Their
# standard output and exit status are compared byte for byte: both builds
# read and write standard input and output as bytes, so CSV lines end in LF
# and a log keeps its own line ends. The error stream, which a person reads
# at a console, ends its lines in CR LF on Windows, as Windows programs do:
# it must be Linux's bytes with each LF made CR LF, and nothing else.
#
#   compare_path.sh LINUX_PROGRAM WINDOWS_PROGRAM WINE FOLDER
#
# WINE runs WINDOWS_PROGRAM (its prefix and server already started by the
# caller); FOLDER receives the inputs and both outputs, kept for a look
# when they differ.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 LINUX_PROGRAM WINDOWS_PROGRAM WINE FOLDER" >&2; exit 2; }
linux="$1" windows="$2" wine="$3" folder="$4"
mkdir -p "$folder"
cd "$folder"

# 10,000 lines from a fixed sequence (the same every run): grid squares of 4,
# 6 and 8 characters in any case, coordinates signed or with N/S/E/W, pairs
# close to the antipode (where GeographicLib answers), a few equal ends and
# a few lines that cannot be read.
awk 'BEGIN {
    seed = 20240611
    F = "ABCDEFGHIJKLMNOPQR"; S = "abcdefghijklmnopqrstuvwx"
    for (i = 0; i < 10000; i++) {
        kind = i % 10
        a = place(kind); b = place(kind + 3)
        if (i % 97 == 0) b = a                          # the same place twice
        if (i % 13 == 0) b = antipode()                 # close to the antipode of the last coordinates
        if (i % 499 == 0) { print a " NOT-A-GRID"; continue }
        print a ((i % 3 == 0) ? "," : " ") b
    }
}
function rnd() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648 }
function pick(set) { return substr(set, 1 + int(rnd() * length(set)), 1) }
function grid(n,   g) {
    g = pick(F) pick(F) int(rnd() * 10) int(rnd() * 10)
    if (n >= 6) g = g pick(S) pick(S)
    if (n >= 8) g = g int(rnd() * 10) int(rnd() * 10)
    return (rnd() < 0.2) ? tolower(g) : g
}
function place(kind,   lat, lon) {
    kind = kind % 6
    if (kind == 0) return grid(4)
    if (kind <= 2) return grid(6)
    if (kind == 3) return grid(8)
    lat = rnd() * 179.8 - 89.9; lon = rnd() * 359.8 - 179.9
    lastLat = lat; lastLon = lon
    if (kind == 4) return sprintf("%.4f,%.4f", lat, lon)
    return sprintf("%.3f%s,%.3f%s", (lat < 0 ? -lat : lat), (lat < 0 ? "S" : "N"),
                   (lon < 0 ? -lon : lon), (lon < 0 ? "W" : "E"))
}
function antipode(   lat, lon) {
    lat = -lastLat + rnd() * 0.8 - 0.4
    lon = lastLon + 180 + rnd() * 0.8 - 0.4
    if (lon > 180) lon -= 360
    return sprintf("%.4f,%.4f", lat, lon)
}' >batch.txt

# A log as loggers write them: a header, records over one or several lines
# (CR LF and LF), upper and lower case, the ends as grid squares or as
# coordinates, long paths, fields already there, and a record without ends.
awk 'BEGIN {
    seed = 77
    printf "Tolvane comparison log <ADIF_VER:5>3.1.4 <PROGRAMID:7>Logbook <EOH>\r\n"
    for (i = 0; i < 500; i++) {
        call = sprintf("W%dXY", i)
        end = (i % 2 == 0) ? "\r\n" : "\n"
        printf "<CALL:%d>%s <QSO_DATE:8>20240101 ", length(call), call
        if (i % 5 == 0) printf "<LAT:11>N041 43.000 <LON:11>W072 43.500 "
        else printf "<GRIDSQUARE:6>%s ", grid()
        if (i % 7 == 0) printf "<my_gridsquare:4>%s", substr(grid(), 1, 4)
        else printf "<MY_GRIDSQUARE:6>%s", grid()
        if (i % 4 == 1) printf " <ANT_PATH:1>L"
        if (i % 9 == 0) printf " <DISTANCE:1>0 <ANT_AZ:3>123"
        if (i % 50 == 49) printf "%s<COMMENT:7>no ends", end
        printf "%s<EOR>%s", (i % 3 == 0 ? end : " "), end
    }
}
function rnd() { seed = (seed * 1103515245 + 12345) % 2147483648; return seed / 2147483648 }
function grid(   F, S) {
    F = "ABCDEFGHIJKLMNOPQR"; S = "abcdefghijklmnopqrstuvwx"
    return substr(F, 1 + int(rnd() * 18), 1) substr(F, 1 + int(rnd() * 18), 1) \
        int(rnd() * 10) int(rnd() * 10) substr(S, 1 + int(rnd() * 24), 1) substr(S, 1 + int(rnd() * 24), 1)
}' >log.adi

# Runs one build on one input: out, err and status files named for it.
run() {
    local name="$1"
    shift
    local status=0
    "$@" >"$name.out" 2>"$name.err" || status=$?
    echo "$status" >"$name.status"
}
run linux-batch "$linux" --batch <batch.txt
run windows-batch timeout 300 "$wine" "$windows" --batch <batch.txt
run linux-adif "$linux" --adif log.adi
run windows-adif timeout 300 "$wine" "$windows" --adif log.adi

failed=0
for input in batch adif; do
    sed 's/$/\r/' "linux-$input.err" >"linux-$input.err-crlf"
    for part in out err-crlf status; do
        windows_part="windows-$input.${part%-crlf}"
        if ! cmp -s "linux-$input.$part" "$windows_part"; then
            echo "compare_path.sh: --$input: the Windows build's $part differs from Linux's:" >&2
            diff "linux-$input.$part" "$windows_part" | head -n 10 >&2 || true
            failed=1
        fi
    done
done
[ "$failed" -eq 0 ] || exit 1

# The comparison must have compared something.
rows=$(($(wc -l <linux-batch.out) - 1))
updated=$(grep -c -i '<DISTANCE:' linux-adif.out || true)
if [ "$rows" -lt 9000 ] || [ "$updated" -lt 400 ]; then
    echo "compare_path.sh: too little output to compare ($rows batch rows, $updated log records)" >&2
    exit 1
fi
echo "compare_path.sh: the same bytes from both builds: $rows batch rows, $updated log records"
