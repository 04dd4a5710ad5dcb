#!/usr/bin/env bash
# Usage: QuietlyTest.sh QUIETLY
#
# Runs scripts/quietly on small commands that succeed and fail, with and without progress lines, and
# compares what it shows and its exit status with what each case expects. The log holds the whole output.
set -uo pipefail

quietly=${1:?usage: QuietlyTest.sh QUIETLY}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
log="$work/step.log"
failures=0

# expect LABEL STATUS OUTPUT [--tests] COMMAND: quietly runs COMMAND (a shell command) as step "step".
expect() {
  local label=$1 status=$2 output=$3 options=()
  shift 3
  if [ "$1" = --tests ]; then
    options=(--tests)
    shift
  fi
  local shown actual
  shown=$(V= "$quietly" "${options[@]}" step "$log" bash -c "$1")
  actual=$?
  if [ "$actual" -ne "$status" ] || [ "$shown" != "$output" ]; then
    echo "FAILED $label: exit status $actual (expected $status), shown:"
    diff <(printf '%s\n' "$output") <(printf '%s\n' "$shown") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
}

progress=$'[ 10%] Building A\n[ 55%] Building B\n[100%] Linking C'
expect succeedsSilently 0 "step: done" 'echo "a line that only the log holds"'
expect failsSilently 3 "step failed (exit status 3); the end of $log:
  why it failed" 'echo "why it failed"; exit 3'
expect succeedsWithProgress 0 "step: 10% 50% 100%" "echo '$progress'"
expect failsAfterProgress 2 "step: 10% 50%
step failed (exit status 2); the end of $log:
  [ 10%] Building A
  [ 55%] Building B
  error: B" "echo '$progress' | head -n 2; echo 'error: B'; exit 2"
tests=$'Test project /b\n    Start  1: a\n1/2 Test  #1: a ....   Passed    0.01 sec\n2/2 Test  #2: b ....***Failed    0.01 sec\nb said why\n\n50% tests passed, 1 tests failed out of 2'
expect testsFail 8 "step: 50% 100%
2/2 Test  #2: b ....***Failed    0.01 sec
b said why

50% tests passed, 1 tests failed out of 2
step failed (exit status 8); the whole output is in $log" --tests "echo '$tests'; exit 8"

# The log holds the whole output, progress lines included.
V= "$quietly" step "$log" bash -c "echo '$progress'; echo tail" >/dev/null
if [ "$(cat "$log")" != "$progress"$'\n'tail ]; then
  echo "FAILED logHoldsTheWholeOutput:"
  sed 's/^/  /' "$log"
  failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
