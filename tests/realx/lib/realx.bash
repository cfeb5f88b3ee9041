# Shared by the real-X scenarios: sourced, not run.

# Exits with a message when the program is not an executable or a tool the
# scenario needs is missing.
realx_require() {
    local program="$1"; shift
    [ -x "$program" ] || { echo "realx: $program is not an executable program" >&2; exit 1; }
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 ||
            { echo "realx: $tool is missing (scripts/deps.sh installs it)" >&2; exit 1; }
    done
}
