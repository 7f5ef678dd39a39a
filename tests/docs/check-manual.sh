#!/usr/bin/env bash
# check-manual.sh MANUAL.pdf CHAPTER_FOLDER
# The rendered manual is a Letter PDF in which every chapter's title opens a page, every
# picture the chapters name is embedded, and the texts the program shows are spelled as it
# spells them.
set -euo pipefail
pdf=${1:?manual}
chapters=${2:?chapter folder}
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

[ -s "$pdf" ] || { echo "no manual at $pdf" >&2; exit 1; }
pdfinfo "$pdf" | grep -q 'Page size: *612 x 792 pts (letter)' || fail "the pages are not Letter"
pages=$(pdfinfo "$pdf" | awk '/^Pages:/ { print $2 }')

# Every level-one heading is the first line of some page.
firsts=$(for page in $(seq 1 "$pages"); do
    pdftotext -f "$page" -l "$page" -layout "$pdf" - | sed -n '/[^[:space:]]/{s/^ *//;p;q}'
done)
while IFS= read -r title; do
    title=${title#\# }
    grep -qF -- "${title:0:40}" <<<"$firsts" || fail "chapter \"$title\" does not open a page"
done < <(grep -h '^# ' "$chapters"/*.md)

# One embedded image per picture named in the chapters (the soft masks of transparent
# pictures are listed separately).
named=$(grep -ohE '!\[[^]]*\]\([^)]+\)' "$chapters"/*.md | wc -l)
embedded=$(pdfimages -list "$pdf" | awk 'NR > 2 && $3 == "image"' | wc -l)
[ "$named" = "$embedded" ] || fail "$named pictures named, $embedded embedded"

# Compared without blanks and line breaks, which the page's line wrapping moves.
text=$(pdftotext "$pdf" - | tr -d ' \n')
for phrase in "Error Opening Manual From /opt/Norvale_SP/" "ACCOUNT LOCKED - TRY AGAIN LATER" \
    "INVALID USER ID / PASSWORD COMBINATION" "SENT TO PRINTER" "kelvra-report"; do
    grep -qF -- "${phrase// /}" <<<"$text" || fail "the manual does not say \"$phrase\""
done

[ "$failures" = 0 ] || exit 1
echo "manual checked: $pages pages, $embedded pictures"
