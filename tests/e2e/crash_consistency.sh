#!/usr/bin/env bash
# Kills the real program at many points while it earns and spends (a fuel sale, a fuel order
# and its delivery; and, apart, a new player's first-run grant): at every write the store
# makes (SIGKILL as the write starts, so both mid-transaction and just after the commit
# before it) and at fixed moments of wall time. After each kill the store must open clean
# and hold a state the game can reach: coins and fuel agree with the sales and deliveries
# counted, never half an action.
set -u
program="$1"
here=$(cd "$(dirname "$0")" && pwd)
fixture="$here/../fixtures/scenes/ScriptFixture.json"
actions="$here/crash/earn_and_spend.txt"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy
# Leak checking cannot run under ptrace, and a killed run has nothing to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
run() { "$program" --headless --data-dir "$1" --scene "$2" --script "$3" 2>>"$work/stderr.log"; }

# The returning player the trials start from: 2000 coins, 200 fuel, tasks done.
printf '%s\n' "set pref FirstTimeUse 1" "set pref FirsAnimation 1" "set pref PetrolTask 1" \
  "set pref GasFillCars 2" "set pref TrashTask 1" "set pref Gas_Order 1" "set pref TotalCoins 2000" \
  "set pref TotalGas 200" > "$work/setup.script"
printf '%s\n' "print pref FirstTimeUse" "print pref TotalCoins" "print pref TotalGas" \
  "print pref GasFillCars" "print pref GasOrders" > "$work/read.script"
printf 'wait 1\n' > "$work/start.script"
mkdir -p "$work/base"
run "$work/base" "$fixture" "$work/setup.script" >/dev/null || { echo "setup failed"; exit 1; }

# How many writes each run makes to the store, so that every one of them is a kill point
# (strace names the file of each write with -y).
count_writes() {
  strace -f -qq -y -e trace=pwrite64,write -e signal=none -o "$work/count.trace" \
    "$program" --headless --data-dir "$1" --scene "$2" --script "$3" >/dev/null 2>&1
  grep -cE '(pwrite64|write)\([0-9]+<[^>]*store\.sqlite' "$work/count.trace" || true
}
rm -rf "$work/probe" && cp -r "$work/base" "$work/probe"
play_writes=$(count_writes "$work/probe" GamePlay "$actions")
rm -rf "$work/probe" && mkdir -p "$work/probe"
grant_writes=$(count_writes "$work/probe" GamePlay "$work/start.script")
echo "store writes: $play_writes while playing, $grant_writes on a first start"
[ "$play_writes" -ge 4 ] && [ "$grant_writes" -ge 1 ] || { echo "the runs wrote too little to test"; exit 1; }

trials=0; checked=0; fail=0
# Reads the stored state into FIRST COINS GAS CARS ORDERS; fails the trial if the store does
# not open clean.
read_state() {
  local out
  out=$(run "$1" "$fixture" "$work/read.script")
  grep -q "damaged\|cannot open" "$work/stderr.log" && { echo "trial $2: the store did not open clean"; return 1; }
  FIRST=$(sed -n 's/^pref FirstTimeUse = //p' <<<"$out"); COINS=$(sed -n 's/^pref TotalCoins = //p' <<<"$out")
  GAS=$(sed -n 's/^pref TotalGas = //p' <<<"$out"); CARS=$(sed -n 's/^pref GasFillCars = //p' <<<"$out")
  ORDERS=$(sed -n 's/^pref GasOrders = //p' <<<"$out")
  [ -n "$COINS" ] && [ -n "$GAS" ]
}
check_play() {  # reachable: sold s units in CARS-2 sales, ORDERS deliveries of 50 for 100 coins
  local sales=$((CARS - 2)) sold=$((200 + 50 * ORDERS - GAS))
  if [ "$sales" -lt 0 ] || [ "$sales" -gt 1 ] || [ "$ORDERS" -lt 0 ] || [ "$ORDERS" -gt 1 ] ||
     [ "$COINS" -ne $((2000 + 2 * sold - 100 * ORDERS)) ] ||
     { [ "$sales" -eq 0 ] && [ "$sold" -ne 0 ]; } || { [ "$sales" -eq 1 ] && { [ "$sold" -lt 5 ] || [ "$sold" -gt 40 ]; }; }; then
    echo "trial $1: unreachable state coins=$COINS fuel=$GAS sales=$sales deliveries=$ORDERS"
    return 1
  fi
}
check_grant() {
  if ! { [ "$FIRST" = 0 ] && [ "$COINS" = 0 ] && [ "$GAS" = 0 ]; } &&
     ! { [ "$FIRST" = 1 ] && [ "$COINS" = 500 ] && [ "$GAS" = 75 ]; }; then
    echo "trial $1: torn first-run grant FirstTimeUse=$FIRST coins=$COINS fuel=$GAS"
    return 1
  fi
}
trial() {  # name kind(play|grant) how(write N | after SECONDS)
  local name="$1" kind="$2" how="$3" n="$4" dir="$work/t"
  rm -rf "$dir"
  if [ "$kind" = play ]; then cp -r "$work/base" "$dir"; script="$actions"; else mkdir -p "$dir"; script="$work/start.script"; fi
  : > "$work/stderr.log"
  # In a subshell, so the shell's word on each killed run stays out of the log.
  if [ "$how" = write ]; then
    (strace -f -qq -y -e trace=pwrite64,write -e signal=none -e status=none -o /dev/null \
      -e inject=pwrite64,write:signal=SIGKILL:when="$n" -P "$dir/store.sqlite" -P "$dir/store.sqlite-wal" \
      "$program" --headless --data-dir "$dir" --scene GamePlay --script "$script"; :) >/dev/null 2>&1
  else
    (timeout -s KILL "$n" "$program" --headless --data-dir "$dir" --scene GamePlay --script "$script"; :) >/dev/null 2>&1
  fi
  trials=$((trials + 1))
  : > "$work/stderr.log"
  if read_state "$dir" "$name" && "check_$kind" "$name"; then checked=$((checked + 1)); else fail=1; fi
}
for ((n = 1; n <= play_writes; n++)); do trial "play-write-$n" play write "$n"; done
for ((n = 1; n <= grant_writes; n++)); do trial "grant-write-$n" grant write "$n"; done
for t in 0.8 1.3 1.9 2.6 3.4 4.5; do trial "play-at-${t}s" play after "$t"; done
echo "$trials kill trials, $checked stored states checked and reachable"
[ "$checked" -eq "$trials" ] || fail=1
exit $fail
