#!/usr/bin/env bash
# Packs the source release, out/kuchtiklo-VERSION.tar.gz, from the files git tracks or would track
# here (as `git archive` packs a commit, with the tree's changes not yet committed), for
# distributions to build from: each file under kuchtiklo-VERSION/, dated SOURCE_DATE_EPOCH, owned by
# no one, in a fixed order, so that one tree always gives the same bytes.
# Usage: release-source.sh VERSION
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/release-env.sh"
cd "$root"
version=${1:?usage: release-source.sh VERSION}
name=kuchtiklo-$version

mkdir -p out
git ls-files -z --cached --others --exclude-standard |
    LC_ALL=C sort -z |
    tar --create --format=pax --pax-option=exthdr.name=%d/PaxHeaders/%f,delete=atime,delete=ctime \
        --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner --mode=u+rwX,go+rX,go-w \
        --transform "s|^|$name/|" --no-recursion --null --files-from=- |
    gzip -9 -n >"out/$name.tar.gz"
echo "$root/out/$name.tar.gz"
