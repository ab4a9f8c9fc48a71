"""Writes generated text files under a folder, or checks that the folder still holds them."""

import os
import sys


def write_or_check(out, files, check):
    """files: {relative name: text}. With check, compares instead of writing and returns 1
    (naming the stale files) when any differs or is missing; else 0."""
    stale = []
    for name, text in sorted(files.items()):
        path = os.path.join(out, name)
        if check:
            try:
                with open(path, encoding="utf-8", newline="") as f:
                    if f.read() != text:
                        stale.append(name)
            except FileNotFoundError:
                stale.append(name)
        else:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(text)
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0
