#!/usr/bin/env bash
# quendril-cli's bash completion as bash runs it: bash-completion's own functions, the
# program's completion file, and what it offers for a command line typed so far.
#   test_completion.sh BASH_COMPLETION_SCRIPT COMPLETION_FILE QUENDRIL_CLI_DIR
set -u
source "$1" || exit 1
source "$2" || exit 1
PATH="$3:$PATH"
failed=0

# The offers for a line (the last word is the one being completed, "" for a new word).
offers()
{
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    _quendril_cli quendril-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect()
{ # expected offers (sorted, blank-separated), then the line
    local want=$1
    shift
    local got
    got=$(offers "$@")
    if [[ "$got" != "$want" ]]; then
        echo "FAIL: '$*': offered '$got', expected '$want'"
        failed=1
    fi
}

expect_has()
{ # one offer that must be among them, then the line
    local want=$1
    shift
    local got
    got=" $(offers "$@")"
    if [[ "$got" != *" $want "* ]]; then
        echo "FAIL: '$*': '$want' not among '$got'"
        failed=1
    fi
}

expect "show " quendril-cli sh
expect "--help --version chart explain fields report show sweep " quendril-cli ""
expect "--net " quendril-cli show --n
expect "--json " quendril-cli fields --j
expect "--numbers " quendril-cli sweep --nu
expect "--pay-raise " quendril-cli explain --pay
expect "active " quendril-cli chart ac
expect "active adt early idt regular reserve " quendril-cli show --page ""
expect "single single-rate " quendril-cli show --marital si
expect "SGLICost100= SGLICost150= SGLICost200= SGLICost50= " quendril-cli show --set SGLICost
expect "O-1 O-10 O-1E " quendril-cli show --grade O-1
expect "E-1\\<4 E-1\\>4 " quendril-cli show --grade E-1
expect_has "\\<2" quendril-cli show --years ""
expect_has "26" quendril-cli show --years ""
expect "4 40 41 42 43 " quendril-cli show --page reserve --years 4
expect_has "--user-data" quendril-cli report --
expect_has "--date" quendril-cli report --

if ((failed)); then
    echo "1 failed"
    exit 1
fi
echo "completion: every offer as expected"
