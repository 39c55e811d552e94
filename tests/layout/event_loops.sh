#!/usr/bin/env bash
# Fails when code in src/ runs an event loop of its own: the program's one event loop is
# QApplication::exec in main. No processEvents, no QEventLoop, no exec() of a dialog or message
# box, and none of the static QFileDialog and QMessageBox getters, which run one inside; Qt's own
# drag and drop, QDrag::exec, is the one loop allowed. Dialogs open with open() or show() and
# answer with a signal.
# Usage: event_loops.sh SOURCE_TOP
set -euo pipefail
top=${1:?usage: event_loops.sh SOURCE_TOP}

# What runs a nested loop, as it is written in code.
patterns=(
    'processEvents[[:space:]]*\('
    'QEventLoop'
    '(\.|->|^|[^[:alnum:]_:])exec[[:space:]]*\('
    'QFileDialog::get[[:alnum:]]+'
    'QMessageBox::(information|question|warning|critical|about|aboutQt)[[:space:]]*\('
    'QInputDialog::get[[:alnum:]]+'
    'QColorDialog::getColor'
    'QFontDialog::getFont'
)
# The allowed ones: the application's loop in main, and a drag's.
allowed='QApplication::exec[[:space:]]*\(|QCoreApplication::exec[[:space:]]*\(|drag->exec[[:space:]]*\(|QDrag'

faults=0
while IFS= read -r file; do
    relative=${file#"$top/"}
    for pattern in "${patterns[@]}"; do
        # Comments are not code: a line's // comment is cut before the match.
        while IFS=: read -r line text; do
            code=${text%%//*}
            if grep -q -E "$pattern" <<<"$code" && ! grep -q -E "$allowed" <<<"$code"; then
                echo "$relative:$line runs an event loop of its own: ${code#"${code%%[![:space:]]*}"}"
                faults=$((faults + 1))
            fi
        done < <(grep -n -E "$pattern" "$file" || true)
    done
done < <(find "$top/src" -type f \( -name '*.h' -o -name '*.cpp' \) | sort)

if [ "$faults" -gt 0 ]; then
    echo "$faults places in src/ run an event loop besides QApplication::exec"
    exit 1
fi
echo "no code in src/ runs an event loop besides QApplication::exec and QDrag::exec"
