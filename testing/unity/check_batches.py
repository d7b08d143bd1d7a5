#!/usr/bin/env python3
"""Checks the unity build's batches: no two source files of one batch may define a file-local
function (static, or in an anonymous namespace) of the same name. With different parameters
the two would overload each other, and a call in one file could bind to the other file's
helper without a word. Reads each batch object's debug information with readelf.

Usage: check_batches.py BUILD_DIR SOURCE_DIR
       check_batches.py --self-test COMPILER   (a batch of two files sharing a helper's name)
"""
import os
import re
import subprocess
import sys

ENTRY = re.compile(r'^\s*<(\d+)><[0-9a-f]+>: Abbrev Number: \d+ \((DW_TAG_\w+)\)')
ATTR = re.compile(r'^\s*<[0-9a-f]+>\s+(DW_AT_\w+)\s*:\s*(.*)$')
# A row of the line table's folders or files, as readelf --wide prints it:
#   "  2\t(line_strp)\t(offset: 0x1a2): ../corelib" or "  3\t(udata)\t2\t(line_strp)\t(offset: 0x196): x.cpp"
TABLE_ROW = re.compile(r'^\s*(\d+)\s+(?:\(\w+\)\s+(\d+)\s+)?\(\w+\)\s+\(offset: 0x[0-9a-f]+\): (.*)$')


def readelf(option, path):
    return subprocess.run(['readelf', '--wide', option, path], check=True,
                          capture_output=True, text=True).stdout


def file_table(path):
    """The line table's file names by index (the first compilation unit's)."""
    dirs, files, part = {}, {}, None
    for line in readelf('--debug-dump=line', path).splitlines():
        if 'The Directory Table' in line:
            if files:
                break
            part = 'dirs'
        elif 'The File Name Table' in line:
            part = 'files'
        elif 'Line Number Statements' in line:
            part = None
        elif part:
            m = TABLE_ROW.match(line)
            if not m:
                continue
            if part == 'dirs':
                dirs[int(m.group(1))] = m.group(3)
            else:
                files[int(m.group(1))] = os.path.join(dirs.get(int(m.group(2) or 0), ''), m.group(3))
    return files


def local_functions(path):
    """(name, declaring file index) of each function with internal linkage at namespace scope."""
    found = []
    stack = []  # tags of the open entries by depth
    current = None

    def close():
        if current and current['tag'] == 'DW_TAG_subprogram' and current['scope_ok'] \
                and 'name' in current and 'file' in current and not current['skip']:
            found.append((current['name'], current['file'], current.get('line', 0)))

    for line in readelf('--debug-dump=info', path).splitlines():
        m = ENTRY.match(line)
        if m:
            close()
            depth, tag = int(m.group(1)), m.group(2)
            del stack[depth:]
            stack.append(tag)
            # Namespace scope: every enclosing entry below the unit is a namespace.
            current = {'tag': tag, 'skip': False,
                       'scope_ok': depth >= 1 and all(t == 'DW_TAG_namespace' for t in stack[1:-1])}
            continue
        m = ATTR.match(line)
        if not m or current is None:
            continue
        attr, value = m.groups()
        if attr == 'DW_AT_name':
            current['name'] = re.sub(r'^\(\w+\)\s*(\(offset: 0x[0-9a-f]+\):\s*)?', '', value).strip()
        elif attr == 'DW_AT_decl_file':
            current['file'] = int(value.split()[-1])
        elif attr == 'DW_AT_decl_line':
            current['line'] = int(value.split()[-1])
        # Line tables only (-g1) leave out the types, so a file-local class's members come as
        # functions of their own: those with an access or a virtual slot are told apart here,
        # the others by their indented declaration (see check).
        elif attr in ('DW_AT_external', 'DW_AT_specification', 'DW_AT_abstract_origin',
                      'DW_AT_declaration', 'DW_AT_artificial', 'DW_AT_accessibility',
                      'DW_AT_virtuality', 'DW_AT_object_pointer'):
            current['skip'] = True
    close()
    return found


def declared_at_namespace_scope(source, line, lines_of):
    """Whether the declaration's line starts unindented, as a namespace-scope function's does
    here (the contents of a namespace are not indented); a class's members are."""
    if source not in lines_of:
        try:
            with open(source, encoding='utf-8', errors='replace') as f:
                lines_of[source] = f.read().split('\n')
        except OSError:
            lines_of[source] = None
    lines = lines_of[source]
    if lines is None or not 0 < line <= len(lines):
        return True
    return not lines[line - 1][:1].isspace()


def check(path, counted=None, root='', lines_of=None):
    files = file_table(path)
    owners = {}
    lines_of = {} if lines_of is None else lines_of
    for name, index, line in local_functions(path):
        source = files.get(index, '')
        if not source.endswith('.cpp'):
            continue
        if not declared_at_namespace_scope(os.path.join(root, source), line, lines_of):
            continue
        if counted is not None:
            counted.append(name)
        base = re.sub(r'<.*$', '', name)
        owners.setdefault(base, set()).add(os.path.normpath(source))
    return {name: sorted(srcs) for name, srcs in owners.items() if len(srcs) > 1}


def check_build(build, root, report=print):
    """Checks every batch object under `build`, whose debug information names the sources
    relative to `root` (the build maps the source folder away: -ffile-prefix-map).
    Returns (batches, faults, file-local functions seen)."""
    batches, faults, counted, lines_of = 0, 0, [], {}
    for folder, _, names in os.walk(build):
        for name in sorted(names):
            if not re.match(r'unity_\d+_cxx\.cxx\.o$', name):
                continue
            batches += 1
            path = os.path.join(folder, name)
            for helper, sources in sorted(check(path, counted, root, lines_of).items()):
                faults += 1
                report(f'{os.path.relpath(path, build)}: "{helper}" is defined file-locally in '
                       + ' and '.join(sources))
    return batches, faults, counted


def self_test(compiler):
    """The check finds two files' helpers of one name with different parameters, and passes
    the same batch once one of them has a name of its own; members of the files' own classes
    named alike are no finding. The batch is laid out as the build lays it out: sources named
    relative to the source folder, the object in a folder of the build."""
    import tempfile
    with tempfile.TemporaryDirectory() as folder:
        src = os.path.join(folder, 'src')
        build = os.path.join(folder, 'build')  # in the source tree, as build/ is
        unity = os.path.join(build, 't.dir', 'Unity')
        os.makedirs(src)
        os.makedirs(unity)
        batch = os.path.join(unity, 'unity_0_cxx.cxx')
        with open(batch, 'w') as f:
            f.write(f'#include "{src}/a.cpp"\n#include "{src}/b.cpp"\n')
        with open(os.path.join(src, 'b.cpp'), 'w') as f:
            f.write('namespace {\ndouble half(double a) { return a / 2; }\n'
                    'struct FixtureB {\n    int count() { return 2; }\n};\n}\n'
                    'double fromB(double x) { return half(x) + FixtureB().count(); }\n')
        results = []
        for helper in ('half', 'halfOfCount'):
            with open(os.path.join(src, 'a.cpp'), 'w') as f:
                f.write(f'static int {helper}(int a) {{ return a / 2; }}\n'
                        'namespace {\nstruct FixtureA {\n    int count() { return 1; }\n};\n}\n'
                        f'int fromA(int x) {{ return {helper}(x) + FixtureA().count(); }}\n')
            subprocess.run([compiler, '-O0', '-g1', f'-ffile-prefix-map={folder}/=', '-c', batch,
                            '-o', batch + '.o'], check=True, cwd=build)
            found = []
            results.append((check_build(build, folder, found.append)[1], found))
        if results[0][0] != 1 or '"half"' not in ''.join(results[0][1]) or results[1][0]:
            print(f'the check did not tell the shared helper: {results}')
            return 1
    print('the check tells a shared helper and passes distinct ones and class members')
    return 0


def main():
    if sys.argv[1] == '--self-test':
        return self_test(sys.argv[2])
    build, root = sys.argv[1], sys.argv[2]
    batches, faults, counted = check_build(build, root)
    if batches == 0:
        print('no batch objects found: is the unity build on and the build done?')
        return 1
    if not counted:
        print('no file-local function found in any batch: is readelf\'s output still understood?')
        return 1
    if faults:
        print(f'{faults} file-local names shared within a batch: give each file\'s helper a name '
              'of its own, or compile the source alone (KELM_UNITY_ALONE).')
        return 1
    print(f'{batches} batches checked, no file-local name shared')
    return 0


if __name__ == '__main__':
    sys.exit(main())
