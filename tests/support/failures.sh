# Sourced by the shell tests: `failed WHAT...` tells a failure and counts it in $failures, so a test goes
# on to its other checks and ends with status 1 if any failed.
failures=0
failed() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}
