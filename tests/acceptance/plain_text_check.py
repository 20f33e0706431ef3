"""documents.plain_text against Writer's own text export, on the cases of
tests/reportengine/plaintext/ (the C++ reader's too): each RTF is converted to
both by LibreOffice, each flat ODT is read as it stands and exported by
LibreOffice, and the two texts must be equal to the character. Exit code 0
when they are; the differences otherwise."""

import difflib
import glob
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import documents  # noqa: E402

CASES = os.path.join(HERE, "..", "reportengine", "plaintext")


def main():
    with tempfile.TemporaryDirectory() as work:
        rtfs, flats = [], {}
        for case in sorted(glob.glob(os.path.join(CASES, "*.rtf")) + glob.glob(os.path.join(CASES, "*.fodt"))):
            path = shutil.copy(case, work)
            if path.endswith(".rtf"):
                rtfs.append(path)
            else:
                flats[path] = path
        if not rtfs or not flats:
            print(f"no cases in {CASES}")
            return 1
        flats.update(documents.flat(rtfs))
        exports = documents.office_texts(list(flats))
        failed = False
        for path in flats:
            ours, writers = documents.plain_text(flats[path]), exports[path]
            if ours != writers:
                failed = True
                print(f"{os.path.basename(path)}: the flat ODT's text differs from Writer's export")
                sys.stdout.writelines(difflib.unified_diff(writers.splitlines(True), ours.splitlines(True),
                                                           "Writer's export", "plain_text"))
            elif not writers.strip():
                failed = True
                print(f"{os.path.basename(path)}: Writer's export is empty")
        return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
