#!/usr/bin/env bash
# Takes the README's picture of the panel in a browser (docs/web.png): corvane-bench serve
# playing the demo scenario on the loopback, and headless Chromium showing its page at a
# tablet's size with the controls open.
#   scripts/web_screenshot.sh [build/linux]
set -euo pipefail
tree=${1:-build/linux}
out=docs/web.png
log=$(mktemp)
"$tree/bench/corvane-bench" serve --scenario scenarios/demo.json --listen 127.0.0.1:0 >"$log" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 100); do
  url=$(grep -o 'http://[^ ]*' "$log" || true)
  [[ -n $url ]] && break
  sleep 0.1
done
[[ -n $url ]] || { echo "web_screenshot: the server printed no URL" >&2; exit 1; }
"$tree/bench/serve/tests/corvane-page-screenshot" "$url" "$out" --size 1280x800 --wait 12 \
  --run "document.getElementById('toggle').click()"
echo "web_screenshot: wrote $out"
