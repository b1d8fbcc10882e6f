#!/usr/bin/env bash
# Sets up, builds and starts the estimating program on its bundled sample data area.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
exec build/app/varnel/varnel "$@"
