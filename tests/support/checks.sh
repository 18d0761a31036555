# A test script's checks, counted: each failure says what it wanted and what it got, and the
# script goes on to the next so that one run shows every fault. Source it.
passed=0 failed=0

check() { # what, actual, expected
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    printf 'FAIL: %s\n  got:      %s\n  expected: %s\n' "$1" "$2" "$3" >&2
    failed=$((failed + 1))
  fi
}
