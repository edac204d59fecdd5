# Sourced by the other scripts: where things are.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cache=${QX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qxlib}

# Runs apt-get with a sources list of our own, so that the machine's is never edited:
#   private_apt "deb-src bookworm" ... -- ARGUMENT...
# Each suite is fetched from the mirror that apt already uses for it.
private_apt() {
  local apt=$cache/apt list='' kind suite known mirror
  while [[ $1 != -- ]]; do
    read -r kind suite <<<"$1"
    known=${suite%-backports}
    mirror=$(apt-get indextargets --format '$(REPO_URI)' "Codename: $known" | sed -n 1p)
    [[ -z $mirror ]] ||
      list+="$kind [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main"$'\n'
    shift
  done
  shift
  mkdir -p "$apt/lists/partial" "$apt/parts"
  printf '%s' "$list" >"$apt/sources.list"
  local options=(-qq -o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/parts"
    -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt" -o APT::Sandbox::User="$(id -un)")
  apt-get "${options[@]}" update
  apt-get "${options[@]}" "$@"
}

# QX_EMULATE=1 tries the emulated way on a machine that does not need it.
kernel_runs_i386() { [[ -z ${QX_EMULATE:-} ]] && /lib/ld-linux.so.2 --version >/dev/null 2>&1; }
