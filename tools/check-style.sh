#!/usr/bin/env bash
# The style gate of ./build.sh test: the house layout (.clang-format) and the house naming
# (.clang-tidy: readability-identifier-naming alone) over every C++ file of the project.
#   tools/check-style.sh [BUILD_DIR]         checks both; exit 1 with the places when one is off
#   tools/check-style.sh --fix [BUILD_DIR]   lays out every C++ file in place first (after a
#                                            merge, say); names are never changed for you
# The naming check reads BUILD_DIR/compile_commands.json (default build/, written by every
# configure) after a build (the generated headers must be there), and checks each project
# source in it with the project's headers it includes. A source found in order is not read
# again until it, a project header, the compile command or .clang-tidy changes (the record is
# BUILD_DIR/check-style/). Tools: clang-format and clang-tidy 14 of Debian 12; another version
# lays out some lines differently.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

fix=0
if [ "${1:-}" = "--fix" ]; then
  fix=1
  shift
fi
build=${1:-build}
jobs=${QUENDRIL_JOBS:-$(nproc)}

for tool in clang-format clang-tidy python3; do
  command -v "$tool" >/dev/null || { echo "check-style: $tool is missing (./build.sh installs it)" >&2; exit 2; }
done

# Every C++ file of the project: those git tracks and new ones not yet added; outside a git
# checkout (an unpacked source tarball), every one outside the build folders.
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h'
  else
    find . \( -name 'build*' -prune \) -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi
}

status=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The layout.
if [ "$fix" = 1 ]; then
  sources | xargs -0 -r -n 50 -P "$jobs" clang-format -i
fi
if ! sources | xargs -0 -r -n 50 -P "$jobs" clang-format --dry-run -Werror 2>"$tmp/layout"; then
  grep -E ': error: ' "$tmp/layout" | cut -d: -f1,2 | sort -u -t: -k1,1 -k2,2n | sed 's/$/: not in the house layout/'
  echo "check-style: lines off the house layout (.clang-format); tools/check-style.sh --fix lays them out" >&2
  status=1
fi

# The naming.
db=$build/compile_commands.json
if [ ! -f "$db" ]; then
  echo "check-style: $db is missing; build first (cmake -S . -B $build && cmake --build $build)" >&2
  exit 2
fi
cache=$build/check-style
mkdir -p "$cache"
# One line a project source: its path and the key of what its check read. What the build
# generates (moc, resources, the help's pay tables) is left to its generators.
sources | tr '\0' '\n' | grep '\.h$' | sort >"$tmp/headers" || true
python3 - "$db" "$root" "$tmp/headers" "$(clang-tidy --version | tr '\n' ' ')" >"$tmp/units" <<'EOF'
import hashlib, json, os, sys
db, root, headers_list, version = sys.argv[1:5]
common = hashlib.sha1(version.encode())
for name in [".clang-tidy"] + open(headers_list).read().split():
    with open(os.path.join(root, name), "rb") as f:
        common.update(name.encode() + b"\0" + f.read())
seen = set()
for entry in json.load(open(db)):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    rel = os.path.relpath(path, root)
    top = rel.split(os.sep)[0]
    if rel.startswith("..") or top.startswith("build") or not rel.endswith(".cpp") or rel in seen:
        continue
    seen.add(rel)
    key = common.copy()
    key.update(json.dumps(entry.get("command") or entry.get("arguments")).encode())
    with open(path, "rb") as f:
        key.update(f.read())
    print(rel, key.hexdigest())
EOF
total=$(wc -l <"$tmp/units")
# Headers of the project only (not Qt's, nor anything the build wrote).
export CHECK_HEADERS="^$root/(app|bench|cli|engine|files|help|install|names|packaging|report|tests|tools|ui|userdata)/"
export CHECK_BUILD=$build CHECK_CACHE=$cache CHECK_TMP=$tmp
while read -r unit key; do
  [ -f "$cache/$key" ] || printf '%s %s\n' "$unit" "$key"
done <"$tmp/units" >"$tmp/todo"
# A source is in order when clang-tidy, which takes a naming fault or a source it cannot
# read as an error, finishes with status 0.
xargs -r -P "$jobs" -L 1 bash -c '
  out=$CHECK_TMP/$(printf %s "$0" | tr / _).out
  if clang-tidy -p "$CHECK_BUILD" --quiet --header-filter="$CHECK_HEADERS" \
       --warnings-as-errors="*" "$0" >"$out" 2>&1; then
    touch "$CHECK_CACHE/$1"
  else
    echo "$0" >>"$out.failed"
  fi' <"$tmp/todo"
if compgen -G "$tmp/*.out.failed" >/dev/null; then
  cat "$tmp"/*.out | grep -E '(error|warning): ' | sed -E "s|^$root/||; s|[a-z_]+/\.\./||g" | sort -u
  echo "check-style: names off the house naming (.clang-tidy; HACKING.md), or sources clang-tidy could not read:" \
    $(cat "$tmp"/*.out.failed) >&2
  status=1
fi

if [ "$status" = 0 ]; then
  echo "check-style: layout and naming in order ($total sources, $(wc -l <"$tmp/todo") read now)"
fi
exit "$status"
