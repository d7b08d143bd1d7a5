#!/usr/bin/env python3
"""No two libraries a program loads define the same strong symbol.

The suite's libraries export every symbol, and the dynamic linker binds each name to the first
library that defines it: were a class name (its vtable, its metaobject, its members) or a global
defined by two libraries of one program, the code of one library would run the other's, without
a word at link time. For each program given, the libraries it loads (its DT_NEEDED entries,
followed through the libraries found in its folder) are read with `nm -D`, and every name two of
them, or the program and one of them, define other than weakly (inline functions and templates
are weak, and merged) is reported with the files defining it.

    symbols.py [--nm NM] PROGRAM...
    symbols.py --self-test CXX      builds two small libraries defining one name and checks
                                    that the clash is found
"""
import argparse
import os
import subprocess
import sys
import tempfile

# nm's letters for a strong definition: text, data, bss, read-only data, indirect functions.
STRONG = set("TDBRGSi")


def needed(path):
    out = subprocess.run(["readelf", "-d", "-W", path], check=True, capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        if "(NEEDED)" in line and "[" in line:
            names.append(line[line.index("[") + 1:line.rindex("]")])
    return names


def loaded(program):
    """The suite's libraries a program loads: those its DT_NEEDED entries name in its folder."""
    folder = os.path.dirname(os.path.abspath(program))
    seen, queue = [], [program]
    while queue:
        for name in needed(queue.pop(0)):
            path = os.path.join(folder, name)
            if os.path.exists(path) and path not in seen:
                seen.append(path)
                queue.append(path)
    return sorted(seen)


def strong_symbols(nm, path):
    out = subprocess.run([nm, "-D", "--defined-only", "-P", path], check=True, capture_output=True, text=True).stdout
    symbols = set()
    for line in out.splitlines():
        fields = line.split()
        if len(fields) >= 2 and fields[1] in STRONG:
            symbols.add(fields[0])
    return symbols


def demangle(names):
    try:
        out = subprocess.run(["c++filt"], input="\n".join(names), check=True, capture_output=True, text=True).stdout
        return out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return list(names)


def clashes(nm, program):
    owners = {}
    for path in [program] + loaded(program):
        for symbol in strong_symbols(nm, path):
            owners.setdefault(symbol, []).append(os.path.basename(path))
    return {s: files for s, files in owners.items() if len(files) > 1}


def check(nm, programs):
    wrong = []
    for program in programs:
        if not os.path.exists(program):
            wrong.append(f"{program}: not built")
            continue
        found = clashes(nm, program)
        names = sorted(found)
        for name, shown in zip(names, demangle(names)):
            wrong.append(f"{os.path.basename(program)}: {shown} is defined by {' and '.join(found[name])}")
        print(f"{os.path.basename(program)}: {len(loaded(program))} libraries checked")
    for line in wrong:
        print(line, file=sys.stderr)
    return 1 if wrong else 0


def self_test(cxx, nm):
    with tempfile.TemporaryDirectory() as d:
        def write(name, text):
            with open(os.path.join(d, name), "w") as f:
                f.write(text)
        write("a.cpp", "struct Okno { virtual ~Okno(); int f(); }; Okno::~Okno() {} int Okno::f() { return 1; }\n"
                       "inline int wspolna() { return 3; } int a() { return wspolna(); }\n")
        write("b.cpp", "struct Okno { virtual ~Okno(); int f(); }; Okno::~Okno() {} int Okno::f() { return 2; }\n"
                       "inline int wspolna() { return 3; } int b() { return wspolna(); }\n")
        write("e.cpp", "int e() { return 4; }\n")
        write("main.cpp", "int a(); int b(); int e(); int main() { return a() + b() + e(); }\n")
        for lib in "abe":
            subprocess.run([cxx, "-shared", "-fPIC", "-O0", "-o", os.path.join(d, f"lib{lib}.so"),
                            os.path.join(d, f"{lib}.cpp")], check=True)
        program = os.path.join(d, "program")
        subprocess.run([cxx, "-o", program, os.path.join(d, "main.cpp"), "-L" + d, "-la", "-lb", "-le",
                        "-Wl,-rpath," + d], check=True)
        found = clashes(nm, program)
        shown = dict(zip(sorted(found), demangle(sorted(found))))
        names = set(shown.values())
        expected = {"Okno::f()", "Okno::~Okno()"}
        missing = expected - names
        if missing:
            print(f"clashes not found: {sorted(missing)}; found: {sorted(names)}", file=sys.stderr)
            return 1
        if any("wspolna" in n for n in names):
            print("a weak inline function was taken for a clash", file=sys.stderr)
            return 1
        if any(n in ("a()", "b()", "e()") for n in names):
            print("a name one library alone defines was taken for a clash", file=sys.stderr)
            return 1
        if sorted(os.path.basename(p) for p in loaded(program)) != ["liba.so", "libb.so", "libe.so"]:
            print(f"libraries loaded: {loaded(program)}", file=sys.stderr)
            return 1
    print("self-test passed")
    return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--self-test", metavar="CXX")
    parser.add_argument("programs", nargs="*")
    args = parser.parse_args()
    if args.self_test:
        return self_test(args.self_test, args.nm)
    if not args.programs:
        parser.error("no program given")
    return check(args.nm, args.programs)


if __name__ == "__main__":
    sys.exit(main())
