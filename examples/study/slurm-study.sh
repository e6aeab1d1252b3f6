#!/bin/bash
# A study on a Slurm cluster: each task of a job array makes its share of the runs.
#   sbatch --array=1-4 slurm-study.sh /path/to/study.toml [/path/to/gorv-cli]
# The array must be numbered from 1: task K of N makes the runs whose index modulo N is K - 1.
# Runs already done are skipped, so the same command finishes a study that was cut short.
#SBATCH --job-name=gorv-study
#SBATCH --array=1-4
#SBATCH --cpus-per-task=1
#SBATCH --output=gorv-study-%A_%a.out
set -euo pipefail

study=${1:?usage: sbatch --array=1-N slurm-study.sh STUDY.toml [GORV-CLI]}
cli=${2:-${GORV_CLI:-gorv-cli}}
task=${SLURM_ARRAY_TASK_ID:?not a task of a job array: submit with sbatch --array=1-N}
count=${SLURM_ARRAY_TASK_COUNT:?not a task of a job array: submit with sbatch --array=1-N}

exec "$cli" study run "$study" --shard "$task/$count" --jobs "${SLURM_CPUS_PER_TASK:-1}"
