#!/usr/bin/env bash
# Unpacks a Debian source package (with Debian's patches applied) into a folder,
# for the few libraries whose binary packages cannot serve a build: Debian
# compiles them against GCC's libstdc++, which a libc++ build cannot link.
# Keeps its own apt state under the folder's parent, so the machine's
# sources.list is left as it is.
#   scripts/debian-source.sh PACKAGE DEST
set -euo pipefail
package=$1
dest=$2
[ -d "$dest" ] && exit 0

# Which suites the machine's binary packages come from, taken from its sources.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
state=$(dirname "$dest")/apt-source-state
rm -rf "$state"
mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$state/parts"
cat >"$state/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$state/parts"
          -o "Dir::State::Lists=$state/lists" -o "Dir::Cache=$state/cache"
          -o "APT::Sandbox::User=root" -qq)
apt-get "${apt_opts[@]}" update
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get "${apt_opts[@]}" source --download-only "$package" >/dev/null)
# apt checked every file against the signed archive index, so the .dsc's own
# signature (whose keys only debian-keyring has) need not be checked again.
dpkg-source --no-check -x "$work"/"${package}"_*.dsc "$work/unpacked" >/dev/null
mv "$work/unpacked" "$dest"
rm -rf "$state"
echo "unpacked Debian's source of $package into $dest"
