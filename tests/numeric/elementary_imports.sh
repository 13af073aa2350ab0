#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the linked programs: nothing Tolvane's code can reach calls an
# elementary function of the C library that is not routed to our own
# (numeric/portable_math.h). The C library's differ between systems, so one
# such call on a path's way would give Linux and Windows other doubles.
#
#   elementary_imports.sh "ROUTED NAMES" PROGRAM...
#
# ROUTED NAMES: the C library's names the link wraps to ours
# (numeric/CMakeLists.txt). For each program, every elementary function it
# imports from the C library is either routed (the wrap leaves no import of
# it), or called by no function reachable from Tolvane's own (every function
# named tolvane::..., and main, through direct calls and jumps in the
# machine code), or called only where the table below allows it, for the
# reason it gives. The exact operations (sqrt, fma, fmod, remainder, fmin,
# fmax, rounding: IEEE 754 defines their result) are not elementary here.
set -euo pipefail

routed="$1"
shift

# The C library's elementary functions, double, float and long double.
elementary='^(sin|cos|tan|sincos|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|exp10|expm1|log|log2|log10|log1p|pow|cbrt|hypot|erf|erfc|lgamma|tgamma|j0|j1|jn|y0|y1|yn)[fl]?$'

# Where a call of a function outside our set is allowed: the function (its
# name as c++filt gives it), the only callers it may have among the reachable
# functions (an extended regular expression), and why no path depends on it.
# An entry may name a function of a library too, to allow its callers in
# turn.
allowed() {
    cat <<'EOF'
atanh	^(double GeographicLib::Math::eatanhe<double>\(double, double\)|GeographicLib::Geodesic::Geodesic\(double, double\))$	GeographicLib's geodesic computes its authalic radius (c2) once, when it is made; only areas use it, and no path asks for an area
double GeographicLib::Math::eatanhe<double>(double, double)	^GeographicLib::Geodesic::Geodesic\(double, double\)$	called by the geodesic's constructor alone, for the authalic radius above
pow	^tolvane::MapCanvas::wheelEvent\(QWheelEvent\*\)$	the map's zoom step for a turn of the mouse wheel, no path
EOF
}

failures=0
for program in "$@"; do
    work="$(mktemp -d)"
    objdump -d --no-show-raw-insn "$program" >"$work/code"
    # Every function and every direct call or jump to the start of another.
    awk '
        /^[0-9a-f]+ <[^>]+>:$/ { name = $2; gsub(/^<|>:$/, "", name); print "F\t" name; next }
        /\t(call|jmp)[a-z]* +[0-9a-f]+ <[^>+]+>$/ {
            target = $NF; gsub(/^<|>$/, "", target)
            if (target != name) print "E\t" name "\t" target
        }' "$work/code" | c++filt >"$work/graph"
    # The functions reachable from Tolvane's own, and the calls they make.
    awk -F'\t' '
        $1 == "F" { if ($2 ~ /tolvane::/ || $2 == "main") { queue[n++] = $2; seen[$2] = 1 } next }
        { calls[$2] = calls[$2] "\t" $3 }
        END {
            for (i = 0; i < n; i++) {
                k = split(calls[queue[i]], targets, "\t")
                for (j = 2; j <= k; j++) {
                    print targets[j] "\t" queue[i]
                    if (!(targets[j] in seen)) { seen[targets[j]] = 1; queue[n++] = targets[j] }
                }
            }
        }' "$work/graph" | sort -u >"$work/reached"   # callee, caller

    echo "$program:"
    imports=$(nm -D --undefined-only "$program" | awk '{ sub(/@.*/, "", $2); print $2 }' |
        grep -E "$elementary" | sort -u || true)
    for name in $(tr ' ' '\n' <<<"$routed"); do
        if grep -qx "$name" <<<"$imports"; then
            echo "  FAILED: $name is routed to ours, yet imported from the C library"
            failures=$((failures + 1))
        fi
    done
    for name in $imports; do
        callers=$(awk -F'\t' -v callee="$name@plt" '$1 == callee { print $2 }' "$work/reached")
        if [ -z "$callers" ]; then
            echo "  $name: not reached (no call from any function reachable from Tolvane's own)"
            continue
        fi
        entry=$(allowed | awk -F'\t' -v name="$name" '$1 == name')
        if [ -z "$entry" ]; then
            echo "  FAILED: $name is called, outside our set, by:"
            sed 's/^/    /' <<<"$callers"
            failures=$((failures + 1))
            continue
        fi
        echo "  $name: allowed: $(cut -f3 <<<"$entry")"
    done
    # Each entry's function may be called by its allowed callers alone.
    while IFS=$'\t' read -r name pattern reason; do
        callee="$name"
        grep -qx "$name" <<<"$imports" && callee="$name@plt"
        stray=$(awk -F'\t' -v callee="$callee" '$1 == callee { print $2 }' "$work/reached" |
            grep -Ev "$pattern" || true)
        if [ -n "$stray" ]; then
            echo "  FAILED: $name is called by other functions than those allowed ($reason):"
            sed 's/^/    /' <<<"$stray"
            failures=$((failures + 1))
        fi
    done < <(allowed)
    rm -rf "$work"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures elementary functions outside our set on Tolvane's way" >&2
    exit 1
fi
echo "No elementary function outside our set on Tolvane's way."
