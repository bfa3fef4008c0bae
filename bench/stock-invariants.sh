#!/bin/sh
# Long runs of the stock invariant test: random new despatches, edits and
# cancellations through the module's windows, in both godowns, of plain,
# batch and serial items, the invariants checked after every step. Any seed
# reproduces its run:
#
#   bench/stock-invariants.sh [BUILD_DIR] [FIRST_SEED] [SEEDS] [STEPS]
#
# (defaults: build, 1, 20 seeds, 200 steps each). The first failing seed is
# printed with its steps; rerun it alone with SEEDS=1.
set -eu
build=${1:-build}
first=${2:-1}
seeds=${3:-20}
steps=${4:-200}
program="$build/tests/module/invariant_tests"
[ -x "$program" ] || { echo "no $program: build the target invariant_tests first" >&2; exit 2; }
seed=$first
last=$((first + seeds - 1))
while [ "$seed" -le "$last" ]; do
    if ! DESPATCH_INVARIANT_SEED=$seed DESPATCH_INVARIANT_STEPS=$steps DESPATCH_INVARIANT_VERBOSE=1 \
        QT_QPA_PLATFORM=offscreen "$program" --gtest_filter='*RandomRun' --gtest_brief=1 >"$build/stock-invariants-$seed.log" 2>&1; then
        echo "seed $seed: invariants broken, see $build/stock-invariants-$seed.log" >&2
        exit 1
    fi
    echo "seed $seed: $steps steps held ($(grep -c ' saved$' "$build/stock-invariants-$seed.log") saved," \
         "$(grep -c '^  cancel of' "$build/stock-invariants-$seed.log") cancelled)"
    seed=$((seed + 1))
done
