# shellcheck shell=bash
# The tuning's configurations as target-runner receives them from irace (parameters.txt's
# switches), and the three ways tune.sh gives them back. Sourced by both.

# ReadSwitches SWITCHES...: sets rule, lambda, balance, ants, ls, ls_rounds, ALPHA, BETA, RHO
# and q0 (unset ones keep gorv-cli's defaults); prints what is wrong and returns 1 otherwise.
ReadSwitches() {
  rule=RT lambda=aLBD balance=50 ants=20 ls=off ls_rounds=10
  ALPHA=1 BETA=2 RHO=0.1 q0=0.4
  local name value
  while [ $# -gt 0 ]; do
    name=$1
    if [ $# -lt 2 ]; then
      echo "$name takes a value" >&2
      return 1
    fi
    value=$2
    shift 2
    case $name in
      --rule) [[ $value =~ ^(RT|RD)$ ]] && rule=$value ;;
      --lambda) [[ $value =~ ^(aLBD|pLBD)$ ]] && lambda=$value ;;
      --balance) [[ $value =~ ^[0-9]+$ ]] && ((10#$value <= 100)) && balance=$((10#$value)) ;;
      --ants) [[ $value =~ ^[0-9]+$ ]] && ((10#$value >= 1)) && ants=$((10#$value)) ;;
      --local-search) [[ $value =~ ^(on|off)$ ]] && ls=$value ;;
      --ls-rounds) [[ $value =~ ^[0-9]+$ ]] && ((10#$value >= 1)) && ls_rounds=$((10#$value)) ;;
      --ALPHA) [[ $value =~ ^[0-9]+$ ]] && ((10#$value <= 255)) && ALPHA=$((10#$value)) ;;
      --BETA) [[ $value =~ ^[0-9]+$ ]] && ((10#$value <= 255)) && BETA=$((10#$value)) ;;
      # The searches themselves refuse a RHO outside (0, 1/9], with their own message.
      --RHO) [[ $value =~ ^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]] && RHO=$value ;;
      --q0)
        [[ $value =~ ^[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?$ ]] &&
          awk -v q="$value" 'BEGIN { exit !(q <= 1) }' && q0=$value
        ;;
      *)
        echo "unknown parameter $name" >&2
        return 1
        ;;
    esac || {
      echo "bad value for $name: '$value'" >&2
      return 1
    }
  done
}

# gorv-cli run's options of the configuration read, without the settings file.
RunOptions() {
  local options="--rule $rule --balance $balance --ants $ants"
  [ "$lambda" = pLBD ] && options+=" --variable-lambda"
  [ "$ls" = on ] && options+=" --local-search --ls-rounds $ls_rounds"
  echo "$options"
}

# The settings file of the configuration read: its ant keys, every other key at its default.
SettingsFile() {
  printf '[GORV_Algorithm]\nALPHA=%s\nBETA=%s\nRHO=%s\nq0=%s\n' "$ALPHA" "$BETA" "$RHO" "$q0"
}

# A study's [[search]] of the configuration read: SearchBlock LABEL ALGORITHM ITERATIONS
SearchBlock() {
  printf '[[search]]\nlabel = "%s"\nalgorithm = "%s"\niterations = %s\n' "$1" "$2" "$3"
  printf 'rule = "%s"\nbalance = %s\nants = %s\n' "$rule" "$balance" "$ants"
  [ "$lambda" = pLBD ] && printf 'variable-lambda = true\n'
  [ "$ls" = on ] && printf 'local-search = true\nls-rounds = %s\n' "$ls_rounds"
  printf 'ALPHA = %s\nBETA = %s\nRHO = %s\nq0 = %s\n' "$ALPHA" "$BETA" "$RHO" "$q0"
}
