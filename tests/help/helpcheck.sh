#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# lorven-helpcheck on the shipped help, a help file too tall to show, an
# unreadable one, a folder, a word processor's own file, plain text and wrong
# arguments: its exit status and the line of its report that says what the
# viewer would do.
#   tests/help/helpcheck.sh LORVEN-HELPCHECK SHIPPED-HELP
set -u
tool=${1:?usage: helpcheck.sh LORVEN-HELPCHECK SHIPPED-HELP}
help=${2:?usage: helpcheck.sh LORVEN-HELPCHECK SHIPPED-HELP}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# expect STATUS TEXT COMMAND...: the command exits with STATUS and prints TEXT.
expect() {
    status=$1 text=$2
    shift 2
    "$@" >"$dir/out" 2>&1
    got=$?
    if [ "$got" -ne "$status" ] || ! grep -qF -- "$text" "$dir/out"; then
        echo "FAIL: $* exited $got (expected $status), output:"
        cat "$dir/out"
        failed=1
    else
        echo "PASS: $*"
    fi
}

expect 0 "Итог: программа покажет его как форматированный текст (RTF)." "$tool" "$help"
expect 0 "Лабораторная работа «Лорвен»" "$tool" --text "$help"
expect 0 "Лабораторная работа «Лорвен»" "$tool" --html "$help"
expect 0 "<!DOCTYPE HTML" "$tool" --html "$help"

printf '{\\rtf1\\fs6552 ' >"$dir/tall.rtf"
i=0
while [ $i -lt 3400 ]; do printf 'a ' >>"$dir/tall.rtf"; i=$((i + 1)); done
printf '}' >>"$dir/tall.rtf"
expect 3 "в окне справки его текст был бы выше 4000000 пикселей" "$tool" "$dir/tall.rtf"
expect 3 "слишком велик для просмотра" "$tool" --text "$dir/tall.rtf"
expect 3 "слишком велик для просмотра" "$tool" --html "$dir/tall.rtf"

printf 'Простой текст\n' >"$dir/plain.txt"
expect 0 "как простой текст" "$tool" "$dir/plain.txt"
expect 0 "Простой текст" "$tool" --text "$dir/plain.txt"

# The kernel refuses to read a process's memory at address 0.
if [ -e /proc/self/mem ]; then
    expect 1 "ошибка ввода-вывода" "$tool" /proc/self/mem
fi
expect 1 "не найден" "$tool" "$dir/missing.rtf"
: >"$dir/empty.dac"
expect 3 "Файл справки $dir/empty.dac пуст: в нём нет ни одного знака." "$tool" "$dir/empty.dac"
mkdir "$dir/folder.dac"
expect 1 "Не удалось прочитать файл справки $dir/folder.dac:
это папка, а не файл." "$tool" "$dir/folder.dac"

# A word processor's own file, saved under the help file's name, is refused
# by the path it was given, never shown as a page of garbage.
printf 'PK\003\004\024\000\000\000\000\000mimetypeapplication/vnd.oasis.opendocument.text' >"$dir/saved.dac"
expect 3 "Файл справки $dir/saved.dac — не RTF, а документ DOCX или ODT (архив ZIP)." "$tool" "$dir/saved.dac"
expect 3 "сохраните в формате RTF" "$tool" --text "$dir/saved.dac"

# Wrong arguments: none, two files, an option it does not know, which is
# never taken for a file's name, or both forms of the text at once.
for args in "" "--text" "a.rtf b.rtf" "--txt" "--txt $help" "-x" "--text --html $help"; do
    # shellcheck disable=SC2086
    expect 2 "Использование: lorven-helpcheck" "$tool" $args
done

# Whatever the runtime folder is — none, a file, a missing folder — the check
# writes no warning of Qt's and leaves no runtime folder of its own, even when
# ended by a termination signal.
mkdir "$dir/tmp"
printf 'x' >"$dir/file"
for runtime in "" "$dir/file" "$dir/missing/run"; do
    if [ -n "$runtime" ]; then set -- env XDG_RUNTIME_DIR="$runtime"; else set -- env -u XDG_RUNTIME_DIR; fi
    "$@" TMPDIR="$dir/tmp" "$tool" "$help" >"$dir/out" 2>"$dir/err"
    "$@" TMPDIR="$dir/tmp" "$tool" "$help" >/dev/null 2>&1 &
    pid=$!
    sleep 0.1
    kill -TERM $pid
    wait $pid
    left=$(find "$dir/tmp" "$dir/missing" -mindepth 1 2>/dev/null)
    if [ -s "$dir/err" ] || [ -n "$left" ] || [ -e "$dir/missing" ]; then
        echo "FAIL: XDG_RUNTIME_DIR=${runtime:-(unset)}: left ${left:-nothing}, wrote:"
        cat "$dir/err"
        failed=1
    else
        echo "PASS: XDG_RUNTIME_DIR=${runtime:-(unset)} leaves nothing"
    fi
done
exit $failed
