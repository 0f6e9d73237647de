#!/usr/bin/env bash
# Passes per second of the fan-out circuit (a toggling inverter feeding N
# inverters) beside the ticks per second of Logisim on the same circuit, in one
# run: Logisim's clock toggles once per tick, the toggling inverter once per pass.
# Usage: bench/logisim-vergleich.sh [N ...]   (default 10 100 1000 10000)
set -euo pipefail
cd "$(dirname "$0")/.."
groessen=("$@")
[ ${#groessen[@]} -gt 0 ] || groessen=(10 100 1000 10000)

if ! command -v java >/dev/null; then
  echo "No Java here, so no comparison with Logisim (Debian: default-jre-headless)."
  exit 0
fi
logisim=/usr/bin/logisim
if ! dpkg-query -W -f='${Status}' logisim 2>/dev/null | grep -q "install ok installed"; then
  if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends logisim >/dev/null ||
      { apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends logisim >/dev/null; } ||
      { echo "Logisim could not be installed, so no comparison."; exit 0; }
  else
    echo "Logisim is missing, so no comparison (sudo apt-get install logisim)."
    exit 0
  fi
fi

cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEKTRONA_TESTS=OFF -DVEKTRONA_BENCH=ON >/dev/null
cmake --build build-rel --target run_bench >/dev/null
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

# The Logisim circuit: a clock on a bus of n inverters, and a counter of the
# clock's rising edges whose carry drives the halt pin after `max` edges.
schaltung() {
  local n=$1 max=$2 k y
  echo '<?xml version="1.0" encoding="UTF-8" standalone="no"?>'
  echo '<project source="2.7.1" version="1.0">'
  echo '<lib desc="#Wiring" name="0"/><lib desc="#Gates" name="1"/><lib desc="#Memory" name="4"/>'
  echo '<main name="main"/><options/><mappings/><toolbar/>'
  echo '<circuit name="main">'
  echo '<comp lib="0" loc="(100,100)" name="Clock"/>'
  echo '<wire from="(100,100)" to="(150,100)"/>'
  echo '<wire from="(150,60)" to="(150,100)"/>'
  echo '<wire from="(150,60)" to="(280,60)"/>'
  printf '<comp lib="4" loc="(300,40)" name="Counter"><a name="width" val="24"/><a name="max" val="0x%x"/></comp>\n' "$max"
  echo '<wire from="(300,50)" to="(340,50)"/>'
  echo '<comp lib="0" loc="(340,50)" name="Pin"><a name="facing" val="west"/><a name="output" val="true"/><a name="label" val="halt"/></comp>'
  for ((k = 0; k < n; k++)); do
    y=$((100 + 30 * k))
    echo "<comp lib=\"1\" loc=\"(210,$y)\" name=\"NOT Gate\"><a name=\"size\" val=\"30\"/></comp>"
    echo "<wire from=\"(150,$y)\" to=\"(180,$y)\"/>"
    if ((k + 1 < n)); then echo "<wire from=\"(150,$y)\" to=\"(150,$((y + 30)))\"/>"; fi
  done
  echo '</circuit></project>'
}

# Ticks per second of Logisim for n inverters; the count of edges grows until a run lasts 3 seconds.
logisim_takte() {
  local n=$1 max=8 zeile ticks ms
  while :; do
    schaltung "$n" "$max" >"$arbeit/f.circ"
    zeile=$(java -jar "$logisim" "$arbeit/f.circ" -tty halt,speed 2>/dev/null | grep 'ticks in' || true)
    [ -n "$zeile" ] || { echo 0; return; }
    ticks=$(sed -E 's/.*\(([0-9]+) ticks in ([0-9]+) milliseconds\).*/\1/' <<<"$zeile")
    ms=$(sed -E 's/.*\(([0-9]+) ticks in ([0-9]+) milliseconds\).*/\2/' <<<"$zeile")
    if [ "$ms" -ge 3000 ] || [ "$max" -ge $((1 << 23)) ]; then
      echo $((ticks * 1000 / (ms > 0 ? ms : 1)))
      return
    fi
    max=$((max * (ms > 300 ? 3500 / ms + 1 : 12)))
    [ "$max" -lt $((1 << 24)) ] || max=$(((1 << 24) - 1))
  done
}

unsere_durchlaeufe() {
  build-rel/bench/run_bench --benchmark_filter="^Lauf/Faecher/$1\$" --benchmark_min_time=2 --benchmark_format=json 2>/dev/null |
    sed -nE 's/.*"passes\/s": ([0-9.e+]+).*/\1/p' | head -1 | awk '{ printf "%d", $1 }'
}

printf '%8s %16s %16s %8s\n' N "passes/s" "Logisim ticks/s" ratio
for n in "${groessen[@]}"; do
  wir=$(unsere_durchlaeufe "$n")
  sie=$(logisim_takte "$n")
  if [ "${sie:-0}" -gt 0 ]; then
    printf '%8s %16s %16s %7sx\n' "$n" "$wir" "$sie" "$(awk -v a="$wir" -v b="$sie" 'BEGIN { printf "%.0f", a / b }')"
  else
    printf '%8s %16s %16s %8s\n' "$n" "$wir" "-" "-"
  fi
done
