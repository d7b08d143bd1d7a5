"""Independent reader of the bank payment files: checks a file against the published layouts
(Elixir-O message 110 for procedure 1, the quoted space-separated records of procedures 2 to 4)
and prints its records as JSON, one object per record, for the tests to compare.

Usage: sprawdz_zbior.py FILE PROCEDURE
Exits with a message on the first fault."""

import json
import re
import sys


def fail(msg):
    sys.stderr.write(msg + "\n")
    sys.exit(1)


def nrb_ok(digits):
    if not re.fullmatch(r"\d{26}", digits):
        return False
    number = digits[2:] + "2521" + digits[:2]
    return int(number) % 97 == 1


def lines_of(raw):
    try:
        text = raw.decode("cp1250")
    except UnicodeDecodeError as e:
        fail("not code page 1250: %s" % e)
    if not text.endswith("\r\n"):
        fail("the last record does not end with CR LF")
    body = text[:-2].split("\r\n")
    for n, line in enumerate(body, 1):
        if "\r" in line or "\n" in line:
            fail("record %d: a line break inside the record" % n)
        if line != line.upper():
            fail("record %d: not upper-cased: %r" % (n, line))
    return body


def elixir(line, n):
    fields = line.split(",")
    if len(fields) != 15:
        fail("record %d: %d fields instead of 15" % (n, len(fields)))

    def quoted(i):
        f = fields[i - 1]
        if len(f) < 2 or f[0] != '"' or f[-1] != '"' or '"' in f[1:-1]:
            fail("record %d: field %d not quoted: %r" % (n, i, f))
        return f[1:-1]

    def bare(i, pattern):
        f = fields[i - 1]
        if not re.fullmatch(pattern, f):
            fail("record %d: field %d %r does not match %s" % (n, i, f, pattern))
        return f

    rec = {
        "typ": bare(1, r"110"),
        "data": bare(2, r"\d{8}"),
        "grosze": int(bare(3, r"[1-9]\d{0,14}")),  # at most 15 digits
        "rozliczeniowy_nadawcy": bare(4, r"\d{8}"),
        "zero1": bare(5, r"0"),
        "konto_nadawcy": quoted(6),
        "konto_odbiorcy": quoted(7),
        "nadawca": quoted(8).split("|"),
        "odbiorca": quoted(9).split("|"),
        "zero2": bare(10, r"0"),
        "rozliczeniowy_odbiorcy": bare(11, r"\d{8}"),
        "tresc": quoted(12).split("|"),
        "puste1": quoted(13),
        "puste2": quoted(14),
        "klasyfikacja": quoted(15),
    }
    for key in ("konto_nadawcy", "konto_odbiorcy"):
        if not nrb_ok(rec[key]):
            fail("record %d: %s %r is not a valid account number" % (n, key, rec[key]))
    if rec["rozliczeniowy_nadawcy"] != rec["konto_nadawcy"][2:10]:
        fail("record %d: sender's sort code is not in its account" % n)
    if rec["rozliczeniowy_odbiorcy"] != rec["konto_odbiorcy"][2:10]:
        fail("record %d: payee's sort code is not in its account" % n)
    for key in ("nadawca", "odbiorca"):
        if len(rec[key]) != 4 or rec[key][1] != "":
            fail("record %d: %s is not four lines with an empty second one: %r" % (n, key, rec[key]))
        if len(rec[key][0]) > 35:
            fail("record %d: %s name longer than 35 characters" % (n, key))
    if len(rec["tresc"]) != 4 or any(len(p) > 35 for p in rec["tresc"]):
        fail("record %d: the text is not four pieces of at most 35 characters" % n)
    if rec["puste1"] or rec["puste2"] or rec["klasyfikacja"] != "51":
        fail("record %d: fields 13 to 15 are not \"\", \"\", \"51\"" % n)
    import datetime
    try:
        datetime.datetime.strptime(rec["data"], "%Y%m%d")
    except ValueError:
        fail("record %d: %r is no date" % (n, rec["data"]))
    return rec


TOKEN = re.compile(r'"([^"]*)"|([^\s"]+)')


def videotel(line, n, procedure):
    tokens = []
    pos = 0
    while pos < len(line):
        m = TOKEN.match(line, pos)
        if not m:
            fail("record %d: cannot read a field at column %d: %r" % (n, pos + 1, line[pos:]))
        tokens.append(("q", m.group(1)) if m.group(1) is not None else ("b", m.group(2)))
        pos = m.end()
        if pos < len(line):
            if line[pos] != " ":
                fail("record %d: fields not separated by one space at column %d" % (n, pos + 1))
            pos += 1
            if pos == len(line) or line[pos] == " ":
                fail("record %d: an empty or doubled separator at column %d" % (n, pos + 1))
    if len(tokens) not in (14, 18):
        fail("record %d: %d fields instead of 14 or 18" % (n, len(tokens)))
    for i, (kind, _) in enumerate(tokens, 1):
        if (i in (4, 5)) != (kind == "b"):
            fail("record %d: field %d quoted wrongly" % (n, i))
    v = [t for _, t in tokens]
    if v[3] != "78":
        fail("record %d: field 4 is not 78" % n)
    if not re.fullmatch(r"\d+\.\d\d", v[4]) or float(v[4]) <= 0:
        fail("record %d: amount %r is not a positive number with two decimals and a point" % (n, v[4]))
    if not nrb_ok(v[2]):
        fail("record %d: payee account %r is not a valid account number" % (n, v[2]))
    adresat = v[1].split("???")
    if len(adresat) != 3:
        fail("record %d: field 2 is not three sub-lines" % n)
    if v[11] != v[1]:
        fail("record %d: field 12 differs from field 2" % n)
    tresc = v[8].split("???")
    if len(tresc) != (3 if procedure == 3 else 4) or any(len(p) > 35 for p in tresc):
        fail("record %d: the text is not %d pieces of at most 35 characters" % (n, 3 if procedure == 3 else 4))
    if v[9] != "PLN" or v[12] != "N" or v[13] != "SF":
        fail("record %d: fields 10, 13, 14 are not PLN, N, SF" % n)
    rec = {
        "bank_odbiorcy": v[0],
        "odbiorca": adresat,
        "konto_odbiorcy": v[2],
        "kwota": v[4],
        "bank_nadawcy": v[5],
        "nadawca": v[6],
        "konto_nadawcy": v[7],
        "tresc": tresc,
        "skrot": v[10],
    }
    if len(tokens) == 18:
        if v[14] or v[15] or v[16]:
            fail("record %d: fields 15 to 17 are not empty" % n)
        rec["paragraf"] = v[17]
    return rec


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    with open(sys.argv[1], "rb") as f:
        raw = f.read()
    procedure = int(sys.argv[2])
    records = []
    for n, line in enumerate(lines_of(raw), 1):
        records.append(elixir(line, n) if procedure == 1 else videotel(line, n, procedure))
    json.dump(records, sys.stdout, ensure_ascii=False)


main()
