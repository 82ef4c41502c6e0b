# Sourced by the benchmark scripts: makes `work`, a folder under BENCH_DIR that is removed at the end.
# BENCH_DIR is /dev/shm (memory) by default where it can be written, so that every side of a pair
# writes to the same storage and the rounds compare work, not the disk's flushes; BENCH_DIR=/tmp
# puts the files on the disk.
if [ -z "${BENCH_DIR:-}" ]; then
  BENCH_DIR=${TMPDIR:-/tmp}
  [ -d /dev/shm ] && [ -w /dev/shm ] && BENCH_DIR=/dev/shm
fi
work=$(mktemp -d -p "$BENCH_DIR")
trap 'rm -rf "$work"' EXIT
echo "files in $work ($(stat -f -c %T "$work"))"
