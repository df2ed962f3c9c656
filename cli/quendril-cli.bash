# bash completion for quendril-cli: the commands, their options, the field names of --set
# (from quendril-cli fields), the page names and marital statuses, and the items of the pay
# grade, years, months and exemptions lists (from quendril-cli fields --json).

# The item texts of a list field, one a line, from `quendril-cli fields --json`: each field's
# object has one key a line, and its "items" (one JSON string a line) come before its "name",
# the keys being sorted.
_quendril_cli_items()
{
    "$1" fields --json 2>/dev/null | awk -v field="$2" '
        function text(line) {
            sub(/^[ \t]*"(name": ")?/, "", line)
            sub(/",?[ \t]*$/, "", line)
            gsub(/\\\\/, "\001", line)
            gsub(/\\"/, "\"", line)
            gsub(/\\\//, "/", line)
            gsub(/\001/, "\\", line)
            return line
        }
        /^[ \t]*\{/ { n = 0; inside = 0; next }
        /^[ \t]*"items": \[/ { inside = 1; next }
        inside && /^[ \t]*\]/ { inside = 0; next }
        inside { items[n++] = text($0); next }
        /^[ \t]*"name": "/ { if (text($0) == field) for (i = 0; i < n; i++) print items[i] }'
}

# The word being completed as the shell will pass it: backslashes, single and double quotes
# taken off (without running anything the word holds, as eval would).
_quendril_cli_dequote()
{
    local word=$1 out="" quote="" c i
    for ((i = 0; i < ${#word}; i++)); do
        c=${word:i:1}
        if [[ $quote == "'" ]]; then
            [[ $c == "'" ]] && quote="" || out+=$c
        elif [[ $quote == '"' ]]; then
            if [[ $c == '"' ]]; then
                quote=""
            elif [[ $c == '\' && ${word:i+1:1} == [\"\\\$\`] ]]; then
                out+=${word:i+1:1}
                ((i++))
            else
                out+=$c
            fi
        elif [[ $c == "'" || $c == '"' ]]; then
            quote=$c
        elif [[ $c == '\' ]]; then
            out+=${word:i+1:1}
            ((i++))
        else
            out+=$c
        fi
    done
    printf '%s' "$out"
}

# Offers the items that the word being completed starts, each written as the shell reads it back,
# so that what bash puts on the line is the item whatever it holds: "E-1\<4" for a plain word;
# in a word opened with a quote, which bash closes itself, the item as it is ('E-1<4').
_quendril_cli_offer_items()
{
    local typed item
    typed=$(_quendril_cli_dequote "$cur")
    COMPREPLY=()
    while IFS= read -r item; do
        [[ $item == "$typed"* ]] || continue
        case $cur in
            \'*) COMPREPLY+=("$item") ;;
            \"*)
                item=${item//\\/\\\\}
                item=${item//\"/\\\"}
                item=${item//\$/\\\$}
                COMPREPLY+=("${item//\`/\\\`}")
                ;;
            *)
                printf -v item '%q' "$item"
                COMPREPLY+=("$item")
                ;;
        esac
    done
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
            _quendril_cli_offer_items < <(printf '%s\n' active idt adt regular early reserve)
            return
            ;;
        --marital)
            _quendril_cli_offer_items < <(printf '%s\n' single single-rate married)
            return
            ;;
        --grade | --years | --months | --exemptions)
            local field page="" i
            for ((i = 1; i < cword; i++)); do
                [[ ${words[i]} == --page ]] && page=${words[i + 1]}
                [[ ${words[i]} == --page=* ]] && page=${words[i]#--page=}
            done
            case $prev in
                --grade) field=PayGradeIndex ;;
                --exemptions) field=ExemptionsIndex ;;
                --months) [[ $page == reserve ]] && field=YearsUntilRetiredIndex || field=MonthsIndex ;;
                *)
                    case $page in
                        idt | adt) field=ReserveYearsIndex ;;
                        regular) field=RegularRetirementYearsIndex ;;
                        early) field=EarlyRetirementYearsIndex ;;
                        reserve) field=CreditableYearsIndex ;;
                        *) field=ActiveDutyYearsIndex ;;
                    esac
                    ;;
            esac
            _quendril_cli_offer_items < <(_quendril_cli_items "$program" "$field")
            return
            ;;
        --user-data | --pdf)
            _filedir
            return
            ;;
        --date | --columns)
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
