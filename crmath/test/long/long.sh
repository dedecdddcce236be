#!/bin/bash
# The long run of the math functions against MPFR: N random arguments per
# function (default 100 million) in as many threads as the machine has, in
# an optimised build of its own under build/long (no sanitizers).
#   crmath/test/long/long.sh [N] [THREADS] [FUNCTION...]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
n=${1:-100000000}
threads=${2:-$(nproc)}
shift $(( $# < 2 ? $# : 2 ))
cmake -S "$root" -B "$root/build/long" -DCMAKE_BUILD_TYPE=Release -DVT_TESTS=ON > /dev/null
cmake --build "$root/build/long" --target vmathlong -j "$threads" > /dev/null
exec "$root/build/long/crmath/long/vmathlong" -n "$n" -t "$threads" "$@"
