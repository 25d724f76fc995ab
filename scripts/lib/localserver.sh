# The local reference server for one run of the client (sourced by scripts/run and its tests).
#
#   localserver_start ROOT [launcher options]
#       starts ROOT/tests/peer/launch.py on free loopback ports, its log in the user's cache
#       folder, and waits for it (at most LOCALSERVER_WAIT seconds, default 15). On success it
#       exports BAIZE_WEB_LOGIN_URL (and a fresh BAIZE_GUEST_SALT when none is set) and returns
#       0; otherwise it says why in one line on stderr and returns 1, leaving nothing running.
#   localserver_stop
#       ends the server (SIGTERM, then SIGKILL after 5 s) and removes its scratch folder; safe
#       to call twice or without a start.
# The server also ends by itself once the shell that started it is gone.

LOCALSERVER_PID=""
LOCALSERVER_DIR=""
LOCALSERVER_LOG=""
# How many server logs the cache folder keeps.
LOCALSERVER_KEEP_LOGS=10

localserver_fail() {
  echo "scripts/run: the local server did not start: $1; baize starts without it" >&2
  localserver_stop
  return 1
}

localserver_start() {
  local root=$1
  shift
  if ! command -v python3 >/dev/null 2>&1; then
    localserver_fail "python3 is not installed"
    return 1
  fi
  local cache="${XDG_CACHE_HOME:-${HOME}/.cache}/baize"
  if ! mkdir -p "${cache}" 2>/dev/null; then
    localserver_fail "cannot make ${cache}"
    return 1
  fi
  # Older logs go, the newest are kept.
  local old
  while IFS= read -r old; do
    rm -f -- "${old}"
  done < <(ls -1t "${cache}"/local-server-*.log 2>/dev/null | tail -n +"${LOCALSERVER_KEEP_LOGS}")
  LOCALSERVER_LOG="${cache}/local-server-$(date +%Y%m%d-%H%M%S)-$$.log"
  LOCALSERVER_DIR=$(mktemp -d "${TMPDIR:-/tmp}/baize-server.XXXXXX")
  if [[ -z ${BAIZE_GUEST_SALT:-} ]]; then
    BAIZE_GUEST_SALT=$(head -c 15 /dev/urandom | base64)
    export BAIZE_GUEST_SALT
  fi
  python3 "${root}/tests/peer/launch.py" --ready-file "${LOCALSERVER_DIR}/ready" \
    --log "${LOCALSERVER_LOG}" --parent "$$" "$@" </dev/null >>"${LOCALSERVER_LOG}" 2>&1 &
  LOCALSERVER_PID=$!
  local waited=0 limit=$((${LOCALSERVER_WAIT:-15} * 10))
  while [[ ! -s ${LOCALSERVER_DIR}/ready ]]; do
    if ! kill -0 "${LOCALSERVER_PID}" 2>/dev/null; then
      wait "${LOCALSERVER_PID}" 2>/dev/null || true
      LOCALSERVER_PID=""
      localserver_fail "$(grep -m1 '^local server: ' "${LOCALSERVER_LOG}" | sed 's/^local server: //' \
        || true)${LOCALSERVER_LOG:+ (log: ${LOCALSERVER_LOG})}"
      return 1
    fi
    if ((waited >= limit)); then
      localserver_fail "no answer within ${LOCALSERVER_WAIT:-15} s (log: ${LOCALSERVER_LOG})"
      return 1
    fi
    sleep 0.1
    waited=$((waited + 1))
  done
  BAIZE_WEB_LOGIN_URL=$(<"${LOCALSERVER_DIR}/ready")
  export BAIZE_WEB_LOGIN_URL
  return 0
}

localserver_stop() {
  if [[ -n ${LOCALSERVER_PID} ]]; then
    kill -TERM "${LOCALSERVER_PID}" 2>/dev/null || true
    local n=0
    while kill -0 "${LOCALSERVER_PID}" 2>/dev/null && ((n < 50)); do
      sleep 0.1
      n=$((n + 1))
    done
    kill -KILL "${LOCALSERVER_PID}" 2>/dev/null || true
    wait "${LOCALSERVER_PID}" 2>/dev/null || true
    LOCALSERVER_PID=""
  fi
  if [[ -n ${LOCALSERVER_DIR} ]]; then
    rm -rf -- "${LOCALSERVER_DIR}"
    LOCALSERVER_DIR=""
  fi
}
