"""Printed documents against the base they were made from: the RTFs converted
by LibreOffice to flat ODT in one call, SpreadsheetML workbooks as they stand,
each compared whole by tests/support/doccheck.py (every code, name, unit,
measure, consumption and price)."""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import doccheck  # noqa: E402


def office():
    """LibreOffice's soffice, which reads the documents back; fails by name
    without it."""
    path = shutil.which("soffice")
    assert path, "soffice is missing: the documents cannot be read back (scripts/setup.sh installs LibreOffice)"
    return path


def check_against_base(s, folder, printed):
    """printed: (document, the region codes it was issued for) pairs. Fails on a
    difference, naming each; logs what was compared."""
    with tempfile.TemporaryDirectory() as out:
        texts = [p for p, _ in printed if not doccheck.is_workbook(p)]
        if texts:
            subprocess.run([office(), f"-env:UserInstallation=file://{out}/profile", "--headless", "--norestore",
                            "--convert-to", "fodt", "--outdir", out] + texts,
                           check=True, capture_output=True, timeout=900)
        for path, regions in printed:
            document = path if doccheck.is_workbook(path) else os.path.join(
                out, os.path.splitext(os.path.basename(path))[0] + ".fodt")
            faults, counts = doccheck.check_document(folder, document, list(regions) if regions else None)
            name = os.path.basename(path)
            s.log(name + " against the base: " + " ".join("%s %d" % kv for kv in counts.items()))
            assert counts["codes"] > 0, f"{name}: no code of the base in the document"
            assert not faults, f"{name} differs from the base:\n" + "\n".join(faults[:40])
