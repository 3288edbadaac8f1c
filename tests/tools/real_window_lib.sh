# Sourced by the real-window tests: what each of them needs to run the game in a real X
# server (Xvfb) of its own. It sets nothing when sourced; the tests call what they need.

# skip_without <what> <command>...: ends the test as skipped (exit code 0) when one of the
# commands is missing.
skip_without() {
  local what=$1
  shift
  for command in "$@"; do
    command -v "$command" >/dev/null || { echo "$what missing: skipped"; exit 0; }
  done
}

# needs_x_input_and_pictures: what the tests that click into the game and read its screen
# need: Xvfb, xdotool and ImageMagick (skipped without them), the real X driver, no sound.
needs_x_input_and_pictures() {
  skip_without Xvfb Xvfb
  skip_without xdotool xdotool
  skip_without ImageMagick import convert compare
  use_real_x
  export SDL_AUDIODRIVER=dummy
}

# begin_window_test: for the tests of one game in one X server: what they need (above), a
# scratch folder ($work) and the EXIT trap that ends the game and the X server.
begin_window_test() {
  needs_x_input_and_pictures
  work=$(mktemp -d)
  xvfb= pid=
  trap end_real_window_test EXIT
}

# use_real_x: the game draws into the X server, not SDL's dummy driver. In the sanitizer
# build the X and D-Bus client libraries keep allocations until the process ends, which the
# leak checker would report as the game's; every other check stays on.
use_real_x() {
  unset SDL_VIDEODRIVER
  export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
}

# start_xvfb <screen size>: a fresh X server of that size (e.g. 1024x768) on a display the
# server picks itself among the free ones (tests running side by side never share one),
# once it is ready; sets display and xvfb (its process id).
start_xvfb() {
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb=$!
  display=
  for _ in $(seq 100); do
    [ -s "$number_file" ] && { display=:$(tr -dc 0-9 <"$number_file"); break; }
    sleep 0.1
  done
  rm -f "$number_file"
}

# end_real_window_test: for the EXIT trap; ends the game ($pid) and the X server ($xvfb)
# where they run, and removes the working folder ($work) where there is one.
end_real_window_test() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null
  [ -n "${work:-}" ] && rm -rf "$work"
  return 0
}

# move_to <x> <y>: moves the game's own pointer there. The program starts it at (1, 1) and
# moves it by the mouse's relative motion at the default speed of 95 percent; gx, gy hold
# where this script has moved it so far.
gx=1 gy=1
move_to() {
  xdotool mousemove_relative -- $((($1 - gx) * 100 / 95)) $((($2 - gy) * 100 / 95))
  gx=$1 gy=$2
  sleep 0.3
}

# colours <picture> [crop]: the number of distinct colours in it.
colours() { convert "$1" ${2:+-crop "$2" +repage} -unique-colors -format '%w' info:; }
