#!/usr/bin/env bash
# Installs what is missing, builds, and starts Vitabrook with the given arguments.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/bootstrap.sh
exec "$BUILD_DIR/bin/vitabrook" "$@"
