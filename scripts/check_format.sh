#!/usr/bin/env bash
# Names each C++ file that clang-format, with the repository's .clang-format, would change,
# and fails when there is one. Usage: check_format.sh [--cache FILE] [TREE]. The cache
# notes the files found formatted (by time and size, for this clang-format and this
# .clang-format), so that a later run checks only the files changed since; the tree is the
# repository's own by default. Formatting a file: clang-format -i FILE.
set -euo pipefail
cache=""
if [ "${1:-}" = "--cache" ]; then
  cache="$(realpath -m "$2")"
  shift 2
fi
root="${1:-$(dirname "$0")/..}"
cd "$root"

files=()
if [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$(pwd -P)" ]; then
  # Tracked files and new ones not ignored; a file deleted but still tracked is left out.
  while IFS= read -r -d '' f; do
    [ -f "$f" ] && files+=("$f")
  done < <(git ls-files -z --cached --others --exclude-standard -- '*.cpp' '*.h')
else
  while IFS= read -r -d '' f; do
    files+=("${f#./}")
  done < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0)
fi
[ ${#files[@]} -eq 0 ] && exit 0

# What a cached verdict holds for: the formatter (its file and time, cheaper to learn than
# its version) and the style.
formatter="$(readlink -f "$(command -v clang-format)")"
key="$(stat --printf '%n %Y %s' "$formatter") $(cksum < .clang-format)"
declare -A known=()
if [ -n "$cache" ] && [ -f "$cache" ] && [ "$(head -n 1 "$cache")" = "$key" ]; then
  while IFS= read -r line; do known["$line"]=1; done < <(tail -n +2 "$cache")
fi
declare -A stampOf=()
pending=()
while IFS= read -r -d '' line; do
  name="${line#* * }"
  stampOf["$name"]="$line"
  [ -n "${known["$line"]+x}" ] || pending+=("$name")
done < <(stat --printf '%Y %s %n\0' -- "${files[@]}")

declare -A unformatted=()
if [ ${#pending[@]} -gt 0 ]; then
  # clang-format reports every place it would change as "file:line:col: warning: ...".
  report="$(printf '%s\0' "${pending[@]}" |
    xargs -0 -n 100 clang-format --style=file --dry-run --ferror-limit=1 2>&1 || true)"
  while IFS= read -r line; do
    if [[ "$line" =~ ^(.+):[0-9]+:[0-9]+:\ (warning|error):\ code\ should\ be\ clang-formatted ]]; then
      unformatted["${BASH_REMATCH[1]}"]=1
    elif [[ "$line" =~ ^(error|warning): ]] || [[ "$line" =~ ^.+:[0-9]+:[0-9]+:\ error: ]]; then
      echo "clang-format: $line" >&2
      exit 2
    fi
  done <<<"$report"
fi

if [ -n "$cache" ]; then
  {
    echo "$key"
    for name in "${!stampOf[@]}"; do
      [ -n "${unformatted["$name"]+x}" ] || echo "${stampOf["$name"]}"
    done
  } >"$cache.tmp" && mv "$cache.tmp" "$cache"
fi

if [ ${#unformatted[@]} -gt 0 ]; then
  printf '%s\n' "${!unformatted[@]}" | sort | sed 's/^/Not formatted as .clang-format says: /'
  echo "${#unformatted[@]} file(s) to format, e.g. with: clang-format -i FILE"
  exit 1
fi
