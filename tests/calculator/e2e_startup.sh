#!/usr/bin/env bash
# End-to-end start of the built Tavrolix under the X display of the test run
# (Xvfb): what a user sees when it starts, and how it ends.
#
#   e2e_startup.sh MODE TAVROLIX LIBISAM XRC_DIR FIXTURE_TOOL X11_CLOSE [PROGRAM_FOLDER]
#
# main-window             a folder with the fixture data: the main window titled
#                         "Tavrolix - Nuova Ricetta" is shown, no box, and closing
#                         it ends the program with status 0
# without-record-manager  the same folder without libisam.so: the "Errore" box is
#                         shown, never the main window, and closing the box ends
#                         the program with status 1
# without-data            the same folder without data/: the two boxes of the
#                         missing version file and the "Errore" box, never the
#                         main window, and the program ends with status 1
# from-another-folder     the fixture folder, the program started from a folder
#                         of its own inside it: as without-data
# shipped-data            a copy of the build's program folder, as main-window
# preview-outlives-main-window
#                         the fixture folder: the print preview, opened from the
#                         File menu, keeps the program running after the main
#                         window was closed; closing it ends the program, and the
#                         run's private folder of the print report is gone
# signal-SIG-OPEN         the fixture folder, the print preview open and, with
#                         OPEN box or dialog, the new-recipe question or the malt
#                         dialog over the main window: the signal SIG (TERM, INT,
#                         HUP) ends the program with status 0, as File -> Exit
#                         does, and the private folder is gone
# hangup-ignored          the program started with SIGHUP ignored (as nohup
#                         does): a SIGHUP leaves it running, SIGTERM then ends it
#
# Every wait polls for the state it waits for and fails, saying what it waited
# for, when the state does not come in time.
set -euo pipefail

mode=$1 tavrolix=$2 libisam=$3 xrc_dir=$4 fixture_tool=$5 x11_close=$6 program_folder=${7:-}

if [ -z "${DISPLAY:-}" ]; then
    echo "no X display: run the tests under xvfb-run" >&2
    exit 1
fi

folder=$(mktemp -d "${TMPDIR:-/tmp}/tavrolix-e2e-XXXXXX")
pid=
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
    rm -rf "$folder"
}
trap cleanup EXIT

# A private HOME, so that the run reads and writes no settings of the user.
export HOME=$folder/home XDG_CONFIG_HOME=$folder/home/config XDG_CACHE_HOME=$folder/home/cache
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# A temporary folder of the run's own, where the print report's folder goes.
export TMPDIR=$folder/tmp
mkdir -p "$TMPDIR"

signal= open=
case $mode in
    signal-TERM-* | signal-INT-* | signal-HUP-*)
        signal=${mode#signal-}
        open=${signal#*-}
        signal=${signal%%-*}
        case $open in preview | box | dialog) ;; *) echo "unknown mode $mode" >&2; exit 2 ;; esac
        ;;
esac

case $mode in
    main-window | without-record-manager | without-data | from-another-folder | \
        preview-outlives-main-window | signal-* | hangup-ignored)
        cp "$tavrolix" "$folder/Tavrolix"
        if [ "$mode" != without-record-manager ]; then cp "$libisam" "$folder/libisam.so"; fi
        cp "$xrc_dir"/*.xrc "$folder/"
        # The fixture tool links the library itself, wherever the build put it.
        "$fixture_tool" "$folder"
        if [ "$mode" = without-data ]; then rm -rf "$folder/data"; fi
        ;;
    shipped-data)
        cp -a "$program_folder"/. "$folder/"
        rm -f "$folder/run.err"
        ;;
    *)
        echo "unknown mode $mode" >&2
        exit 2
        ;;
esac

# Visible windows of the program whose title is exactly $1. Other tests may
# show windows of the same titles on the same display at the same time.
# xdotool walks the whole tree of windows and dies of an X error when one of
# them is destroyed under it, as while a window closes: it would tell no
# window where there is one, so the search is made again.
windows_named() {
    local found
    for ((try = 0; try < 20; try++)); do
        if found=$(xdotool search --all --onlyvisible --pid "$pid" --name "^$1\$" 2>"$folder/xdotool.err"); then
            echo "$found"
            return 0
        fi
        grep -q "X Error" "$folder/xdotool.err" || return 0
    done
    fail "xdotool could not search the windows: $(cat "$folder/xdotool.err")"
}

wait_for_window() { # title, seconds
    local title=$1 tenths=$(($2 * 10)) found=
    for ((i = 0; i < tenths; i++)); do
        found=$(windows_named "$title" | head -n 1)
        [ -n "$found" ] && { echo "$found"; return 0; }
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

wait_for_no_window() { # title, seconds
    local title=$1 tenths=$(($2 * 10))
    for ((i = 0; i < tenths; i++)); do
        [ -z "$(windows_named "$title")" ] && return 0
        sleep 0.1
    done
    return 1
}

# Waits for the program to end and sets exit_status; false when it goes on.
exit_status=
wait_for_exit() { # seconds
    local tenths=$(($1 * 10))
    for ((i = 0; i < tenths; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            exit_status=0
            wait "$pid" || exit_status=$?
            pid=
            return 0
        fi
        sleep 0.1
    done
    return 1
}

fail() {
    echo "FAIL: $*" >&2
    if [ -f "$folder/output.txt" ]; then
        echo "--- program output:" >&2
        cat "$folder/output.txt" >&2
    fi
    exit 1
}

# The main window once the start-up has ended, when its menus take input.
main_window() {
    local window
    window=$(wait_for_window "Tavrolix - Nuova Ricetta" 20) || fail "no window titled \"Tavrolix - Nuova Ricetta\""
    wait_for_no_window "Inizializzazioni di Tavrolix" 20 || fail "the start-up window did not close"
    echo "$window"
}

# Opens the File menu with a click on its title. GTK shows the menu as a
# window named after the program; a click that comes before the window takes
# input is lost, so the click is repeated when no menu came.
open_file_menu() { # window
    for ((try = 0; try < 5; try++)); do
        xdotool mousemove --window "$1" 15 12 click 1
        wait_for_window "Tavrolix" 3 >/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
    done
    fail "the File menu did not open"
}

# Presses a key on the main window until a window of that title shows; a
# press that comes before the window has the focus is lost.
press_until_window() { # window, key, title
    for ((try = 0; try < 5; try++)); do
        xdotool windowfocus "$1" key "$2"
        wait_for_window "$3" 3 >/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || fail "the program ended"
    done
    fail "no \"$3\" over the main window after $2"
}

# Opens the print preview from the File menu: its seventh item, "Anteprima di
# Stampa...", from the keyboard. Sets preview.
preview=
open_preview() { # window
    open_file_menu "$1"
    xdotool key Down Down Down Down Down Down Down Return
    preview=$(wait_for_window "Documento di Tavrolix.*" 20) || fail "no preview window"
    [ -n "$(ls -A "$TMPDIR")" ] || fail "no private folder of the print report"
}

# Closes every box of the program as it appears, noting its title, until the
# program ends; false when it still runs after the seconds given. The start-up
# window is left alone (it has no close box); main_shown tells whether the
# main window ever showed.
boxes_seen=() main_shown=
close_boxes_until_exit() { # seconds
    local tenths=$(($1 * 10)) closed=" " window title
    for ((i = 0; i < tenths; i++)); do
        if ! kill -0 "$pid" 2>/dev/null; then
            wait_for_exit 1
            return 0
        fi
        for window in $(xdotool search --all --onlyvisible --pid "$pid" --name '.' 2>/dev/null || true); do
            title=$(xdotool getwindowname "$window" 2>/dev/null) || continue
            case $title in
                "Inizializzazioni di Tavrolix") continue ;;
                "Tavrolix - Nuova Ricetta") main_shown=yes ;;
            esac
            if [[ $closed != *" $window "* ]]; then
                boxes_seen+=("$title")
                closed+="$window "
            fi
            "$x11_close" "$window" || true
        done
        sleep 0.1
    done
    return 1
}

# The program starts with the signals as a terminal gives them, whatever this
# script's own shell ignores for what it starts in the background.
cd "$folder"
case $mode in
    from-another-folder)
        mkdir altrove
        cd altrove
        env --default-signal ../Tavrolix >"$folder/output.txt" 2>&1 &
        ;;
    hangup-ignored)
        env --default-signal --ignore-signal=HUP ./Tavrolix >output.txt 2>&1 &
        ;;
    *)
        env --default-signal ./Tavrolix >output.txt 2>&1 &
        ;;
esac
pid=$!

case $mode in
    without-record-manager | without-data | from-another-folder)
        close_boxes_until_exit 60 || fail "the program did not end after its boxes: ${boxes_seen[*]}"
        [ -z "$main_shown" ] || fail "the main window was shown"
        # The log is in the folder the program started from, the working directory.
        if [ "$mode" = without-record-manager ]; then
            expected=("Errore")
            grep -q "libisam.so non trovato" run.err || fail "run.err lacks the record manager's entry"
        else
            expected=("Errore - Versione non determinato" "Errore - Errore Irreversibile" "Errore")
            grep -q "File di versione non trovato" run.err || fail "run.err lacks the version file's entry"
        fi
        # The toolkit's own box about the layouts missing may come between them.
        seen=" $(printf '%s|' "${boxes_seen[@]}")"
        wanted=" $(printf '%s|' "${expected[@]}")"
        filtered=" $(printf '%s\n' "${boxes_seen[@]}" | grep -vx "Errore Tavrolix" | tr '\n' '|')"
        [ "$filtered" = "$wanted" ] || fail "boxes seen: $seen, expected: $wanted"
        [ "$exit_status" = 1 ] || fail "exit status $exit_status, expected 1"
        echo "PASS: the boxes were shown ($seen) and the program ended with status 1"
        exit 0
        ;;
esac

window=$(main_window)

if [ "$mode" = preview-outlives-main-window ]; then
    open_preview "$window"
    [ -z "$(ls -A "$TMPDIR"/*)" ] || fail "the print report was not deleted: $(ls -R "$TMPDIR")"
    "$x11_close" "$window"
    wait_for_no_window "Tavrolix - Nuova Ricetta" 10 || fail "the main window did not close"
    kill -0 "$pid" 2>/dev/null || fail "the program ended with the main window"
    [ -n "$(windows_named 'Documento di Tavrolix.*')" ] || fail "the preview closed with the main window"
    "$x11_close" "$preview"
    wait_for_exit 15 || fail "the program did not end when the preview was closed"
    [ "$exit_status" = 0 ] || fail "exit status $exit_status"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "the private folder is left: $(ls -R "$TMPDIR")"
    echo "PASS: the preview outlived the main window and the program ended with it"
    exit 0
fi

if [ -n "$signal" ] || [ "$mode" = hangup-ignored ]; then
    if [ "$mode" = hangup-ignored ]; then
        kill -HUP "$pid"
        signal=TERM
    fi
    # The preview opens only in a program that still runs.
    open_preview "$window"
    case $open in
        box | dialog)
            if [ "$open" = box ]; then
                press_until_window "$window" ctrl+n Attenzione
            else
                press_until_window "$window" ctrl+m "Aggiungi malto"
            fi
            ;;
    esac
    kill "-$signal" "$pid"
    wait_for_exit 15 || fail "the program did not end on SIG$signal"
    [ "$exit_status" = 0 ] || fail "exit status $exit_status, expected 0 as after File -> Exit"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "the private folder is left: $(ls -R "$TMPDIR")"
    echo "PASS: SIG$signal ended the program as File -> Exit does${open:+, with the $open open}"
    exit 0
fi

for title in "Errore" "Errore - Tabelle Non Trovate" "Errore - Versione non determinato"; do
    [ -z "$(windows_named "$title")" ] || fail "a box \"$title\" is shown"
done
[ -f run.err ] || fail "run.err was not created"
[ ! -s run.err ] || fail "run.err gained entries: $(cat run.err)"
"$x11_close" "$window"
wait_for_exit 15 || fail "the program did not end when its window was closed"
[ "$exit_status" = 0 ] || fail "exit status $exit_status"
echo "PASS: the main window was shown and closing it ended the program"
