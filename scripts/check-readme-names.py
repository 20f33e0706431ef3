#!/usr/bin/env python3
"""Every file, folder and class a folder README names in backticks exists in the tree.

The READMEs checked are those of src/ and its subfolders, tests/, bench/ and scripts/, and the
guide docs/ARCHITECTURE.md. A span in backticks is checked when it is
- a path of the tree: it has a slash and its first part is in lower case, as the tree's folders
  are (a base's and the program root's folders are not: `RAB/DOC`), or it ends in a source extension;
  it must exist under the README's folder, one of its parents, its mirror (the tests/ and bench/
  folders of a src/ folder and the other way round), src/, tests/ or bench/, as it
  stands or with a source extension (`ui/SbornikDialogs` names the class of SbornikDialogs.h/.cpp);
  a bare file name with a source extension must exist somewhere in the tree;
- a name of the code: one identifier, or several joined by "::", with "()" after it or not, in
  mixed case (`WKniga`, `TForm1::OpenNormBase`, `ui::messageBox`); each identifier must occur in
  a source file of the tree or be the name of one (a test named by its file, `CodePageTest`).
Spans with blanks, quotes, wildcards or placeholders, Windows paths, upper-case field names and
paths of the base or the program root are not names of the tree and are left alone.

Rules of size and presence hold besides: the guide stays under GUIDE_MAX_BYTES with no line
over GUIDE_MAX_LINE characters, every top-level folder of src/ has its README.md, and every
folder README stays under README_MAX_BYTES (a folder that needs more is a folder to split).

Usage: check-readme-names.py ROOT. Prints each name that does not exist as README:LINE: `name`,
each broken rule as FILE[:LINE]: what is wrong, and fails when there is one.
"""
import os
import re
import sys

SOURCE_EXT = ('.h', '.cpp', '.py', '.sh', '.cmake', '.md')
CODE_EXT = ('.h', '.cpp', '.py', '.sh', '.cmake', '.txt', '.in', '.json', '.ini')
GUIDE = os.path.join('docs', 'ARCHITECTURE.md')
GUIDE_MAX_BYTES = 30 * 1024
GUIDE_MAX_LINE = 400
README_MAX_BYTES = 10 * 1024
SKIP_DIRS = {'.git', 'build', 'build-release', '__pycache__'}
IDENT = re.compile(r'[A-Za-z_][A-Za-z0-9_]*')
NAME = re.compile(r'^[A-Za-z_][A-Za-z0-9_]*(::~?[A-Za-z_][A-Za-z0-9_]*)*(\(\))?$')


def walk(root):
    for d, dirs, files in os.walk(root):
        dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith('build'))
        for f in files:
            yield os.path.join(d, f)


def readmes(root):
    out = []
    for top in ('src', 'tests', 'bench', 'scripts'):
        base = os.path.join(root, top)
        for p in walk(base):
            if os.path.basename(p) == 'README.md':
                out.append(p)
    guide = os.path.join(root, GUIDE)
    if os.path.exists(guide):
        out.append(guide)
    return sorted(out)


def mixed_case(word):
    return any(c.islower() for c in word) and any(c.isupper() for c in word)


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else '.')
    tokens = set()
    basenames = set()
    for p in walk(root):
        name = os.path.basename(p)
        basenames.add(name)
        tokens.add(os.path.splitext(name)[0])
        rel = os.path.relpath(p, root)
        if rel.split(os.sep)[0] not in ('src', 'tests', 'bench', 'scripts', 'cmake', '.ci') and name != 'CMakeLists.txt':
            continue
        if name.endswith(CODE_EXT) or name == 'CMakeLists.txt':
            try:
                with open(p, encoding='utf-8', errors='replace') as f:
                    tokens.update(IDENT.findall(f.read()))
            except OSError:
                pass

    failures = []
    for readme in readmes(root):
        here = os.path.dirname(readme)
        bases = []
        d = here
        while True:
            bases.append(d)
            if os.path.samefile(d, root):
                break
            d = os.path.dirname(d)
        # The folder's mirror: a source folder's tests and benchmarks, a test folder's sources.
        rel = os.path.relpath(here, root).split(os.sep)
        if rel[0] in ('src', 'tests', 'bench') and len(rel) > 1:
            bases += [os.path.join(root, t, *rel[1:]) for t in ('src', 'tests', 'bench')]
        bases += [os.path.join(root, t) for t in ('src', 'tests', 'bench')]
        with open(readme, encoding='utf-8') as f:
            text = f.read()
        # Fenced code blocks are examples, not names.
        text = re.sub(r'```.*?```', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
        for lineno, line in enumerate(text.split('\n'), 1):
            for span in re.findall(r'`([^`\n]+)`', line):
                if not exists(span, bases, tokens, basenames):
                    failures.append(f'{os.path.relpath(readme, root)}:{lineno}: `{span}`')
    for f in failures:
        print(f)
    if failures:
        print(f'{len(failures)} name(s) in READMEs that the tree does not hold')
    broken = guide_rules(root) + missing_readmes(root) + readme_sizes(root)
    for b in broken:
        print(b)
    return 1 if failures or broken else 0


def guide_rules(root):
    """The guide is read in an hour: its size and its longest line are bounded."""
    path = os.path.join(root, GUIDE)
    if not os.path.exists(path):
        return [f'{GUIDE}: missing']
    out = []
    size = os.path.getsize(path)
    if size > GUIDE_MAX_BYTES:
        out.append(f'{GUIDE}: {size} bytes, more than {GUIDE_MAX_BYTES}')
    with open(path, encoding='utf-8') as f:
        for lineno, line in enumerate(f.read().split('\n'), 1):
            if len(line) > GUIDE_MAX_LINE:
                out.append(f'{GUIDE}:{lineno}: {len(line)} characters, more than {GUIDE_MAX_LINE}')
    return out


def readme_sizes(root):
    """A folder's README is read in minutes: its size is bounded."""
    out = []
    for readme in readmes(root):
        rel = os.path.relpath(readme, root).replace(os.sep, '/')
        if os.path.basename(readme) != 'README.md':
            continue  # the guide has its own bound
        size = os.path.getsize(readme)
        if size > README_MAX_BYTES:
            out.append(f'{rel}: {size} bytes, more than {README_MAX_BYTES}')
    return out


def missing_readmes(root):
    """Every top-level folder of src/ says what it holds."""
    src = os.path.join(root, 'src')
    return [f'src/{d}/: no README.md' for d in sorted(os.listdir(src))
            if os.path.isdir(os.path.join(src, d)) and d not in SKIP_DIRS
            and not os.path.exists(os.path.join(src, d, 'README.md'))]


def exists(span, bases, tokens, basenames):
    if '...' in span or '…' in span:
        return True
    if re.search(r'[\s"\'*<>{}$\\|?,;=+@#%&\[\]]', span) or re.search(r'[^\x00-\x7f]', span):
        return True  # not a name: text, a placeholder, a Windows path, an expression
    path = span.rstrip('/')
    if '/' in span:
        first = path.split('/')[0]
        if first in ('', '.', '..') or first.startswith('build') or ':' in span:
            return True
        if not re.match(r'^[a-z0-9_.-]+$', first) and not path.endswith(SOURCE_EXT):
            return True  # a path of a base or of the program root (`RAB/DOC`, `Kalmora/Shablon/`)
        # A class named by its path without the extension: its header or source.
        return any(os.path.exists(os.path.join(b, path + ext)) for b in bases for ext in ('',) + SOURCE_EXT)
    if path.endswith(SOURCE_EXT) and not span.startswith('.'):
        return path in basenames
    if NAME.match(span):
        parts = [p.lstrip('~') for p in span.replace('()', '').split('::')]
        if not any(mixed_case(p) for p in parts):
            return True  # field names, targets, options
        return all(p in tokens for p in parts)
    return True


if __name__ == '__main__':
    sys.exit(main())
