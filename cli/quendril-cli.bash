# bash completion for quendril-cli: the commands, their options, the field names of --set
# (from quendril-cli fields), the page names, and the pay grade and years texts.

# The items of a field as `quendril-cli fields` gives them ("the items "E-1<4", "E-1>4", ...", or
# "the items "0" to "43"").
_quendril_cli_items()
{
    local line items
    line=$("$1" fields 2>/dev/null | awk -F'\t' -v f="$2" '$1 == f { print $4 }')
    if [[ $line =~ the\ items\ \"([0-9]+)\"\ to\ \"([0-9]+)\" ]]; then
        seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
        return
    fi
    items=${line#*the items }
    items=${items% of *}
    printf '%s\n' "$items" | tr ',' '\n' | sed -n 's/^ *"\(.*\)"$/\1/p'
}

_quendril_cli()
{
    local cur prev words cword
    _init_completion -s -n '<>' || return
    local program=${words[0]}
    local command=${words[1]}
    local commands="show report chart sweep fields explain"
    local entries="--user-data --set --page --grade --years --months --exemptions --marital --help"

    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    local candidates=()
    case $prev in
        --set)
            local fields
            fields=$("$program" fields 2>/dev/null | cut -f1)
            COMPREPLY=($(compgen -W "$fields" -S = -- "$cur"))
            compopt -o nospace 2>/dev/null
            return
            ;;
        --page)
            COMPREPLY=($(compgen -W "active idt adt regular early reserve" -- "$cur"))
            return
            ;;
        --marital)
            COMPREPLY=($(compgen -W "single single-rate married" -- "$cur"))
            return
            ;;
        --grade | --years)
            local field=PayGradeIndex page="" i
            if [[ $prev == --years ]]; then
                for ((i = 1; i < cword; i++)); do
                    [[ ${words[i]} == --page ]] && page=${words[i + 1]}
                    [[ ${words[i]} == --page=* ]] && page=${words[i]#--page=}
                done
                case $page in
                    idt | adt) field=ReserveYearsIndex ;;
                    regular) field=RegularRetirementYearsIndex ;;
                    early) field=EarlyRetirementYearsIndex ;;
                    reserve) field=CreditableYearsIndex ;;
                    *) field=ActiveDutyYearsIndex ;;
                esac
            fi
            mapfile -t candidates < <(_quendril_cli_items "$program" "$field")
            local item
            COMPREPLY=()
            for item in "${candidates[@]}"; do
                [[ $item == "$cur"* ]] && COMPREPLY+=("$(printf '%q' "$item")")
            done
            return
            ;;
        --user-data | --pdf)
            _filedir
            return
            ;;
        --date | --months | --exemptions | --columns)
            return
            ;;
    esac

    local options
    case $command in
        show) options="$entries --net --inflation --pay-raise --json" ;;
        report) options="$entries --inflation --pay-raise --date --pdf" ;;
        chart) options="$entries --pay-raise --pdf" ;;
        sweep) options="$entries --net --inflation --pay-raise --columns --csv --numbers --json" ;;
        fields) options="--json --help" ;;
        explain) options="$entries --net --inflation --pay-raise --json" ;;
        *) return ;;
    esac
    if [[ $command == chart && $cword == 2 ]]; then
        COMPREPLY=($(compgen -W "active reserve" -- "$cur"))
        return
    fi
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
}
complete -F _quendril_cli quendril-cli
