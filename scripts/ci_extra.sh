#!/usr/bin/env bash
# Checks CI runs after the main test suite (sanitizers, memory, fuzzing, monkey).
set -euo pipefail
cd "$(dirname "$0")/.."
echo "ci_extra: nothing yet"
