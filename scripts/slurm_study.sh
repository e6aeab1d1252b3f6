#!/usr/bin/env bash
# Runs the example study as a Slurm job array on a one-node Slurm brought up on this machine,
# and checks that its files equal those of a plain `study run`.
#   scripts/slurm_study.sh             munged, slurmctld and slurmd as root, bound to 127.0.0.1,
#                                      every file of theirs in a scratch folder; then
#                                      `sbatch --wait --array=1-3 examples/study/slurm-study.sh`
#   scripts/slurm_study.sh --by-hand   no daemons: the job-array script three times with the
#                                      array variables set by hand
# Where the daemons cannot start it says why and runs the tasks by hand. Either way it checks
# that every run has its run.json, that every other file equals the reference byte for byte, and
# that the tasks made each run once. GORV_CLI=/path/to/gorv-cli skips the build; KEEP=1 keeps
# the scratch folder.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
shopt -s nullglob

by_hand=
case "${1:-}" in
  "") ;;
  --by-hand) by_hand="asked for with --by-hand" ;;
  *)
    echo "usage: $0 [--by-hand]" >&2
    exit 2
    ;;
esac
tasks=3
array_script="$ROOT/examples/study/slurm-study.sh"

# An existing build/ is brought up to date rather than configuring another tree.
if [ -n "${GORV_CLI:-}" ]; then
  cli=$GORV_CLI
else
  ensure_packages "${CORE_PACKAGES[@]}"
  if [ -f "$ROOT/build/build.ninja" ]; then
    dir="$ROOT/build"
  else
    dir="$ROOT/build-core"
    configure_tree "$dir" -DGORV_CORE_ONLY=ON -DGORV_BENCH=OFF
  fi
  cmake --build "$dir" -j "$JOBS" --target gorv-cli
  cli="$dir/cli/gorv-cli"
fi

work=$(mktemp -d /tmp/gorv-slurm.XXXXXX)
# munged wants every folder above its socket open to all users.
chmod 755 "$work"
daemons=()
job=
waiting=
cleanup() {
  local status=$?
  trap - EXIT
  [ -z "$waiting" ] || kill "$waiting" 2>/dev/null || true
  # A job cut short would leave its slurmstepd behind once slurmd is gone.
  [ -n "$job" ] || job=$(head -n 1 "$work/sbatch.out" 2>/dev/null || true)
  if [ -n "$job" ] && [ ${#daemons[@]} -gt 0 ]; then
    scancel "$job" 2>/dev/null || true
    sleep 1
  fi
  local pid
  for pid in "${daemons[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${daemons[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  if [ "${KEEP:-}" = 1 ] || [ "$status" -ne 0 ]; then
    echo "scratch folder kept: $work"
  else
    rm -rf "$work"
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The study names its maps relative to itself, so each copy keeps the examples' layout.
copy_study() {
  mkdir -p "$1/examples/study"
  cp "$ROOT"/examples/*.mpc "$1/examples/"
  cp "$ROOT/examples/study/small.toml" "$1/examples/study/"
}
copy_study "$work/reference"
copy_study "$work/array"
study="$work/array/examples/study/small.toml"
runs="$work/array/examples/study/small/runs"
mkdir -p "$work/out"

echo "== reference: study run"
"$cli" study run "$work/reference/examples/study/small.toml" >"$work/reference.out"
tail -n 1 "$work/reference.out"

# ---- A one-node Slurm -------------------------------------------------------------------------

port_free() { ! (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }
free_port() {
  local port
  while :; do
    # Below Linux's ephemeral range, so no outgoing connection takes the port meanwhile.
    port=$((20000 + RANDOM % 12000))
    if port_free "$port" && port_free "$((port + 1))"; then
      echo "$port"
      return
    fi
  done
}

why_not() {
  by_hand=$1
  local daemon log
  # A daemon that dies before opening its log file says why on its standard error.
  for daemon in munged slurmctld slurmd; do
    log="$work/slurm/$daemon.log"
    [ -s "$log" ] || log="$work/slurm/$daemon.err"
    [ -s "$log" ] || continue
    echo "-- last lines of $(basename "$log"):"
    tail -n 15 "$log"
  done
}

# Every daemon's file lives in the scratch folder; nothing under /etc is read or written.
start_slurm() {
  local s="$work/slurm"
  mkdir -p "$s/state" "$s/spool" "$s/munge"
  chmod 755 "$s/munge"
  if [ "$(id -u)" -ne 0 ]; then
    why_not "the daemons run as root here, and this is not root"
    return 1
  fi
  if ! (ensure_packages "${SLURM_PACKAGES[@]}"); then
    why_not "slurm-wlm and munge could not be installed"
    return 1
  fi

  local socket="$s/munge/munge.socket"
  mungekey --create --keyfile="$s/munge/munge.key" >"$s/mungekey.log" 2>&1 || {
    why_not "mungekey could not make a key"
    return 1
  }
  munged --foreground --force --key-file="$s/munge/munge.key" --socket="$socket" \
    --pid-file="$s/munge/munged.pid" --seed-file="$s/munge/munged.seed" \
    </dev/null >"$s/munged.log" 2>&1 &
  daemons+=($!)
  for _ in $(seq 50); do
    [ -S "$socket" ] && break
    sleep 0.2
  done
  if ! munge --socket="$socket" -n </dev/null | unmunge --socket="$socket" >/dev/null 2>&1; then
    why_not "munged did not start or does not answer"
    return 1
  fi

  local cpus memory
  read -r cpus memory < <(slurmd -C | sed -n 's/.*CPUs=\([0-9]*\).*RealMemory=\([0-9]*\).*/\1 \2/p')
  if [ -z "$memory" ]; then
    why_not "slurmd -C did not describe this machine"
    return 1
  fi
  local ctld_port node_port
  ctld_port=$(free_port)
  node_port=$((ctld_port + 1))
  export SLURM_CONF="$s/slurm.conf"
  # Plugins that need no cgroups: a container seldom lets a daemon make or join one.
  # NoCtldInAddrAny/NoInAddrAny bind the daemons to 127.0.0.1 rather than every address.
  cat >"$SLURM_CONF" <<EOF
ClusterName=gorv-study
SlurmctldHost=localhost(127.0.0.1)
SlurmctldPort=$ctld_port
SlurmdPort=$node_port
CommunicationParameters=NoCtldInAddrAny,NoInAddrAny
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$s/state
SlurmdSpoolDir=$s/spool
SlurmctldPidFile=$s/slurmctld.pid
SlurmdPidFile=$s/slurmd.pid
SlurmctldLogFile=$s/slurmctld.log
SlurmdLogFile=$s/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
MailProg=/bin/true
ReturnToService=2
NodeName=gorv-node NodeAddr=127.0.0.1 CPUs=$cpus RealMemory=$memory State=UNKNOWN
PartitionName=gorv Nodes=gorv-node Default=YES MaxTime=INFINITE State=UP
EOF

  slurmctld -D -i -f "$SLURM_CONF" </dev/null >"$s/slurmctld.err" 2>&1 &
  daemons+=($!)
  local ctld=$!
  slurmd -D -N gorv-node -f "$SLURM_CONF" </dev/null >"$s/slurmd.err" 2>&1 &
  daemons+=($!)
  local node=$!

  local state=
  for _ in $(seq 60); do
    if ! kill -0 "$ctld" 2>/dev/null; then
      why_not "slurmctld stopped as it started"
      return 1
    fi
    if ! kill -0 "$node" 2>/dev/null; then
      why_not "slurmd stopped as it started"
      return 1
    fi
    state=$(sinfo -h -n gorv-node -o %T 2>/dev/null || true)
    case $state in
      idle) return 0 ;;
      # slurmctld refused the node as slurmd described it: waiting will not change that.
      inval | drain*)
        why_not "the node is $state: $(sinfo -h -n gorv-node -o %E)"
        return 1
        ;;
    esac
    sleep 1
  done
  why_not "the node was not idle within 60 s (last state: ${state:-none})"
  return 1
}

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if [ -z "$by_hand" ] && start_slurm; then
  echo "== Slurm: sbatch --wait --array=1-$tasks $(basename "$array_script")"
  # --parsable puts the job's id first in sbatch.out, for the clean-up to cancel a job whose
  # wait was cut short. In the background, so that a signal to this script is taken at once.
  timeout 600 sbatch --parsable --wait --chdir="$work/out" --array="1-$tasks" \
    "$array_script" "$study" "$cli" >"$work/sbatch.out" 2>"$work/sbatch.err" &
  waiting=$!
  if ! wait "$waiting"; then
    echo "sbatch failed: $(cat "$work/sbatch.out" "$work/sbatch.err")"
    for out in "$work"/out/*; do
      echo "-- $(basename "$out"):" && tail -n 5 "$out"
    done
    exit 1
  fi
  job=$(head -n 1 "$work/sbatch.out")
  way="as a Slurm job array (job $job)"
else
  echo "== no Slurm ($by_hand): the array's $tasks tasks by hand"
  for task in $(seq "$tasks"); do
    SLURM_ARRAY_TASK_ID=$task SLURM_ARRAY_TASK_COUNT=$tasks \
      bash "$array_script" "$study" "$cli" >"$work/out/by-hand_$task.out" 2>&1 ||
      fail "task $task exited with status $?"
  done
  way="by hand, with the array variables set ($by_hand)"
fi

# ---- Checks -----------------------------------------------------------------------------------

expected=$(find "$work/reference/examples/study/small/runs" -name run.json | wc -l)
[ "$expected" -gt 0 ] || fail "the reference made no run"
outputs=("$work"/out/*.out)
[ ${#outputs[@]} -eq "$tasks" ] || fail "${#outputs[@]} task outputs, not $tasks"

# Every task prints "N runs made, M skipped as done" last; a fresh study skips none.
made=0
for out in "${outputs[@]}"; do
  line=$(tail -n 1 "$out")
  if [[ $line =~ ^([0-9]+)\ runs\ made,\ 0\ skipped\ as\ done$ ]]; then
    made=$((made + BASH_REMATCH[1]))
  else
    fail "$(basename "$out") ends with \"$line\""
  fi
done
[ "$made" -eq "$expected" ] || fail "the tasks made $made runs, the study has $expected"

while IFS= read -r json; do
  folder=${json#"$work/reference/examples/study/small/runs/"}
  folder=${folder%/run.json}
  [ -f "$runs/$folder/run.json" ] || fail "no run.json in $folder"
done < <(find "$work/reference/examples/study/small/runs" -name run.json | sort)

# run.json holds the seconds a run took, the one thing that may differ.
diff -r --exclude=run.json "$work/reference/examples/study/small/runs" "$runs" >"$work/diff.txt" ||
  fail "the files differ from the reference: $(head -n 20 "$work/diff.txt")"

if [ "$failures" -eq 0 ]; then
  echo "passed: $expected runs made once each $way, files equal to study run's"
else
  echo "failed ($failures checks): study run $way"
  exit 1
fi
