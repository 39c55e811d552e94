#!/usr/bin/env bash
# Fails when an include in src/ runs upward: every room may include only itself and the rooms
# below it. The rooms, lowest first:
#   seams, rules, ai, flow, records, ui/desktop, ui/board, ui/access, ui/dialogs, ui/help,
#   ui/review, ui
# Usage: include_floors.sh SOURCE_TOP
set -euo pipefail
top=${1:?usage: include_floors.sh SOURCE_TOP}
rooms=(seams rules ai flow records ui/desktop ui/board ui/access ui/dialogs ui/help ui/review ui)

# The floor of the room a path such as "ui/board/looks.h" lies in: the longest room that
# prefixes it; -1 when none does.
floor_of() {
    local path=$1 best=-1 length=0 i
    for i in "${!rooms[@]}"; do
        if [[ $path == "${rooms[$i]}/"* && ${#rooms[$i]} -gt $length ]]; then
            best=$i
            length=${#rooms[$i]}
        fi
    done
    echo "$best"
}

faults=0
while IFS= read -r file; do
    relative=${file#"$top/src/"}
    own=$(floor_of "$relative")
    while IFS=: read -r line included; do
        target=$(floor_of "$included")
        if [ "$target" -lt 0 ]; then
            echo "$relative:$line includes \"$included\", which lies in no room of src/"
            faults=$((faults + 1))
        elif [ "$target" -gt "$own" ]; then
            echo "$relative:$line (${rooms[$own]}) includes \"$included\" (${rooms[$target]}), a room above it"
            faults=$((faults + 1))
        fi
    done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"[^"]+"' "$file" |
             sed -E 's/^([0-9]+):.*"([^"]+)"$/\1:\2/' |
             grep -v -E ':[^/]+$' || true)
done < <(find "$top/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$faults" -gt 0 ]; then
    echo "$faults includes run upward or out of src/"
    exit 1
fi
echo "every include in src/ runs downward"
