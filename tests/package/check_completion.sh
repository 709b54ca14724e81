#!/usr/bin/env bash
# The terminal tools' completions offer their options and, for files, only
# the kinds each tool reads.
#   check_completion.sh COMPLETIONS_DIR
set -uo pipefail
export LC_ALL=C.UTF-8
completions=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir quests
touch demo.kti old.KT2 notes.txt walk.txt hello.pas
printf '#!/bin/sh\n' >game && chmod +x game

. /usr/share/bash-completion/bash_completion
for f in kelto-check kelto-play kelto-script; do . "$completions/$f"; done

# complete "LINE": the words offered for the last word of LINE, sorted, one line
complete_line() {
    local line=$1
    read -ra COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$line
    COMP_POINT=${#line}
    COMPREPLY=()
    local function
    function=$(complete -p "${COMP_WORDS[0]}" | sed 's/.*-F \([^ ]*\) .*/\1/')
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

status=0
expect() {
    local got
    got=$(complete_line "$1")
    [ "$got" = "$2" ] || { echo "FAIL: '$1' offers '$got', expected '$2'"; status=1; }
}
expect "kelto-check " "demo.kti game old.KT2 quests"
expect "kelto-check --" "--format --help --version --werror"
expect "kelto-check --format " "json text"
expect "kelto-play " "demo.kti game old.KT2 quests"
expect "kelto-play --moves " "demo.kti game hello.pas notes.txt old.KT2 quests walk.txt"
expect "kelto-play --seed " ""
expect "kelto-play --m" "--max-steps --moves"
expect "kelto-script " "hello.pas quests"
expect "kelto-script --" "--help --max-steps --version"
exit $status
