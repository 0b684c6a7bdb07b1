#!/usr/bin/python3
# Regenerates the art into a temporary folder and compares it byte for byte with the
# committed files; prints every file that differs. Exit 0: identical; 1: differences;
# 77: the installed Pillow, NumPy or FreeType differ from the ones the files were made
# with (pixels may legitimately differ then), so nothing was compared.
import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS_FILE = os.path.join(HERE, "TOOLS")


def tool_versions():
    import numpy
    import PIL
    from PIL import features
    return "pillow %s\nnumpy %s\nfreetype %s\n" % (PIL.__version__, numpy.__version__,
                                                   features.version("freetype2"))


def section(path, name):
    out, inside = [], False
    for line in open(path).read().split("\n"):
        if line.startswith("# section: "):
            inside = line.strip() == "# section: " + name
        if inside:
            out.append(line)
    return "\n".join(out).rstrip("\n")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "resources"))
    if "--record" in sys.argv:
        with open(TOOLS_FILE, "w") as f:
            f.write(tool_versions())
        return 0
    recorded = open(TOOLS_FILE).read() if os.path.exists(TOOLS_FILE) else ""
    if recorded != tool_versions():
        print("art tools differ from the recorded ones; not compared:\n" + tool_versions())
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, os.path.join(HERE, "build.py"), tmp], check=True)
        differ = []
        for dirpath, _, files in os.walk(tmp):
            for name in sorted(files):
                rel = os.path.relpath(os.path.join(dirpath, name), tmp)
                if rel in ("MANIFEST", "CREDITS"):
                    if section(os.path.join(tmp, rel), "art") != section(os.path.join(root, rel), "art") if \
                            os.path.exists(os.path.join(root, rel)) else True:
                        differ.append(rel + " (art section)")
                    continue
                committed = os.path.join(root, rel)
                if not os.path.exists(committed):
                    differ.append(rel + " (missing)")
                elif not filecmp.cmp(os.path.join(tmp, rel), committed, shallow=False):
                    differ.append(rel)
    for rel in differ:
        print("differs: " + rel)
    if not differ:
        print("art: every generated file matches the committed one")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
