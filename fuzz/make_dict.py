#!/usr/bin/env python3
"""Writes a libFuzzer dictionary of the names JSON files use: every member name, every short
string value and each file's own name (templates are named by their file), each as a quoted
JSON string, so a mutation can put a real name where a seed had another.

Usage: fuzz/make_dict.py OUT FILE.json...
"""
import json
import os
import sys


def names(value, out):
    if isinstance(value, dict):
        for key, member in value.items():
            out.add(key)
            names(member, out)
    elif isinstance(value, list):
        for element in value:
            names(element, out)
    elif isinstance(value, str) and len(value) <= 40:
        out.add(value)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    words = set()
    for path in sys.argv[2:]:
        with open(path, encoding="utf-8") as f:
            names(json.load(f), words)
        words.add(os.path.splitext(os.path.basename(path))[0])
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        for word in sorted(words):
            # The dictionary's own quoting: \" and \\ inside, printable ASCII only.
            if word and word.isascii() and word.isprintable():
                escaped = json.dumps(word).replace("\\", "\\\\").replace('"', '\\"')
                out.write(f'"{escaped}"\n')


if __name__ == "__main__":
    main()
