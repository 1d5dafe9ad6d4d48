#!/usr/bin/env bash
# Installs the pinned browser driver (playwright-core, no browser of its own) into DIR/node_modules
# from npm, once per change of tests/web/package-lock.json.
#   tests/web/install-driver.sh DIR
set -euo pipefail
dir=$1
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$dir"
if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [ -d "$dir/node_modules/playwright-core" ]; then
  exit 0
fi
command -v npm >/dev/null || { echo "the browser tests need node and npm (Debian's nodejs and npm)" >&2; exit 1; }
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
