"""The machinery the bars are met without: how much of the production code went since the
commit that last had all of it, and where each part of it would still be found."""
import os
import re
import subprocess

from results.running import ROOT


def removed(before, production, removed_paths):
    lines = ["## The machinery the bars are met without", ""]
    known = subprocess.run(["git", "cat-file", "-e", f"{before}^{{commit}}"], cwd=ROOT,
                           capture_output=True)
    if known.returncode != 0:
        return lines + [f"(commit {before} is not in this checkout, so nothing is compared.)", ""]
    numstat = subprocess.run(["git", "diff", "--numstat", before, "HEAD", "--", *production],
                             cwd=ROOT, capture_output=True, text=True).stdout
    added = deleted = 0
    for line in numstat.splitlines():
        a, d, _ = line.split("\t", 2)
        if a != "-":
            added, deleted = added + int(a), deleted + int(d)
    lines += [f"Production code ({', '.join(f'`{p}/`' for p in production)}) from commit "
              f"{before}, the last with all of the machinery below, to the code measured "
              f"(`git diff --numstat {before} HEAD`): **{deleted:,} lines removed, {added:,} "
              f"added, {deleted - added:,} net**.", "",
              "Where each part of it would still be found in the code measured (a search of "
              "the production folders):", "",
              "| Machinery | In the code measured |", "|---|---|"]
    files = subprocess.run(["git", "ls-files", "--", *production], cwd=ROOT, capture_output=True,
                           text=True).stdout.split()
    for title, pattern, *within in removed_paths:
        found = set()
        for path in files:
            if within and not path.startswith(within[0] + "/"):
                continue
            try:
                with open(os.path.join(ROOT, path), errors="replace") as f:
                    if re.search(pattern, f.read()):
                        found.add(path)
            except OSError:
                pass
        lines.append(f"| {title} | " + (", ".join(f"`{p}`" for p in sorted(found)) or
                                       "gone") + " |")
    return lines + [""]
