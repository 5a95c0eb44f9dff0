#!/usr/bin/env bash
# Writes the maze files that editors and systems save, from the bundled maze,
# with the tools that write them that way: iconv for Windows editors'
# "Unicode" (UTF-16 with a byte-order mark), sed for line ends, printf for the
# bytes a paste or an input method leaves. Kept beside the files it wrote, so
# that each can be made again; the tests read the files, not this.
set -euo pipefail
cd "$(dirname "$0")"
maze=../../../data/liczby.txt
crlf() { sed 's/$/\r/' "$@"; }

# Notepad's "Unicode" and "Unicode big endian": a byte-order mark, CRLF.
{ printf '\xff\xfe'; crlf "$maze" | iconv -f UTF-8 -t UTF-16LE; } >utf16le-bom-crlf.txt
{ printf '\xfe\xff'; crlf "$maze" | iconv -f UTF-8 -t UTF-16BE; } >utf16be-bom-crlf.txt
# Notepad's "UTF-8 with BOM".
{ printf '\xef\xbb\xbf'; crlf "$maze"; } >utf8-bom-crlf.txt
# Row 3 pasted from a web page or word processor: no-break spaces (U+00A0)
# between its numbers, in UTF-8 and in Windows-1252.
sed '3s/ /\xc2\xa0/g' "$maze" >no-break-spaces.txt
sed '3s/ /\xa0/g' "$maze" >no-break-spaces-windows-1252.txt
# Row 5 typed in an input method's full-width mode: digits U+FF10 to U+FF19,
# spaces U+3000.
full_width='5{s/ /\xe3\x80\x80/g'
for digit in 0 1 2 3 4 5 6 7 8 9; do
    full_width+="; s/$digit/\xef\xbc\x$(printf %x $((0x90 + digit)))/g"
done
sed -e "$full_width}" \
    "$maze" >full-width-row.txt
# Classic Mac OS line ends (a lone CR), Windows ones (CRLF).
tr '\n' '\r' <"$maze" >cr-only.txt
crlf "$maze" >crlf.txt
# A lone CR file with a decimal point on line 7: --fix repairs the line
# ends, not the number.
sed '7s/15/15.0/' "$maze" | tr '\n' '\r' >cr-only-decimal-point.txt
# The maker's second maze kept below the first, and a 301st number.
{ cat "$maze"; echo; cat "$maze"; } >second-maze.txt
sed '15s/$/ 99/' "$maze" >number-301.txt
