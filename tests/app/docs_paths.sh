#!/usr/bin/env bash
# Checks that every repository path a guide names exists: usage: docs_paths.sh ROOT DOC...
#
# A path is a word in code font (`...` or a fenced block) written from the repository root: one that
# ends with "/", one whose first folder is a top-level entry of ROOT (core/, platform/, tests/, ...), or
# one whose name ends with a source or data extension (.h, .cpp, .md, .sh, .script, ...). A <NAME>
# placeholder or a * stands for any name and must match at least one entry. Not paths: options
# (-x, --x), addresses (/x, x://), build folders (build/, build-sanitize/, ...), home and variables
# (~, $), C++ names (a::b), included headers (<x.h>) and bare extensions (.cpp). A link's target
# ([text](target)) is a path from the guide's own folder.
set -u
if [ $# -lt 2 ]; then
  echo "usage: docs_paths.sh ROOT DOC..." >&2
  exit 2
fi
root=$1
shift

# "LINE<tab>KIND<tab>WORD" for every word in code font (KIND code) and every link target (KIND link).
candidates() {
  awk '
    function words(text, n, i, list) {
      n = split(text, list, /[ \t]+/)
      for (i = 1; i <= n; ++i) if (list[i] != "") print NR "\tcode\t" list[i]
    }
    /^[ \t]*```/ { fenced = !fenced; next }
    fenced { words($0); next }
    {
      line = $0
      while (match(line, /`[^`]+`/)) {
        words(substr(line, RSTART + 1, RLENGTH - 2))
        line = substr(line, RSTART + RLENGTH)
      }
      line = $0
      while (match(line, /\]\([^)]+\)/)) {
        print NR "\tlink\t" substr(line, RSTART + 2, RLENGTH - 3)
        line = substr(line, RSTART + RLENGTH)
      }
    }
  ' "$1"
}

# Whether a word of code font names a repository path.
is_path() {
  local word=$1 first=${1%%/*}
  [[ $word == .* && $word != */* ]] && return 1 # a bare extension
  case $word in
    -* | /* | '~'* | '$'* | '<'* | *://* | *::* | *=* | build | build/* | build-*) return 1 ;;
    */) return 0 ;;
    *.h | *.cpp | *.md | *.sh | *.script | *.cmake | *.txt | *.json | *.supp | *.html | *.png) return 0 ;;
  esac
  [[ $word == */* && -n $first && $first != *'*'* && -e $root/$first ]]
}

# Whether the path (a glob when it holds * or a <NAME> placeholder) names something that exists.
exists() {
  local pattern=$1
  while [[ $pattern =~ ^(.*)\<[^\>]*\>(.*)$ ]]; do pattern=${BASH_REMATCH[1]}*${BASH_REMATCH[2]}; done
  if [[ $pattern == *'*'* ]]; then
    compgen -G "$pattern" >/dev/null
  else
    [ -e "$pattern" ]
  fi
}

missing=0
checked=0
for doc in "$@"; do
  if [ ! -f "$doc" ]; then
    echo "$doc: no such guide" >&2
    missing=$((missing + 1))
    continue
  fi
  folder=$(dirname "$doc")
  while IFS=$'\t' read -r line kind word; do
    if [ "$kind" = link ]; then
      word=${word%%#*}
      case $word in '' | *://* | mailto:*) continue ;; esac
      path=$folder/$word
    else
      # Punctuation around a word in running text is not part of the path.
      word=${word#[(\"\']}
      word=${word%[,;:)\"\']}
      is_path "$word" || continue
      path=$root/$word
    fi
    checked=$((checked + 1))
    if ! exists "$path"; then
      echo "$doc:$line: $word does not exist" >&2
      missing=$((missing + 1))
    fi
  done < <(candidates "$doc")
done

if [ "$checked" -eq 0 ]; then
  echo "no paths found in $*: the guide or this check is broken" >&2
  exit 1
fi
echo "$checked paths checked, $missing missing"
[ "$missing" -eq 0 ]
