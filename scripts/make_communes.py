#!/usr/bin/python3
"""Builds data/sys_data.er1, the municipality list searched by the location
page, from data/src/communes-fr.tsv (every French municipality, see
data/src/communes-fr.md for its sources and licences).

Output layout: one municipality per line, "\r\n" line ends, Windows-1252,
18 tab-separated fields:

   0  "NN - Département" (", déléguée" added for a commune déléguée, so that
      one named like its commune nouvelle stays apart in the list)
   1  INSEE code          2  kind of municipality    3  département name
   4  département code    5  INSEE code of the parent commune
   6  name                7  name in capitals        8  parent commune's name
   9  source of the coordinates
  13  longitude, 14 latitude: signed degrees*10000 + minutes*100 + seconds,
      rounded to the nearest second, negative West/South
  15  latitude, 16 longitude: decimal degrees

Lines are sorted on the name folded as the search folds it (case and
accents ignored, see fold() and src/core/views/CommuneFold.cpp: both must
agree byte for byte). The first 1024 bytes are stored shifted by +25
(mod 256), as the program expects.

    /usr/bin/python3 scripts/make_communes.py [source.tsv] [output.er1]
"""
import csv
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SHIFTED_BYTES = 1024
SHIFT = 25
FIELDS = 18
KINDS = {"COM": "Commune", "COMD": "Commune déléguée", "ARM": "Arrondissement municipal"}
KIND_ORDER = {"COM": 0, "ARM": 1, "COMD": 2}

# Windows-1252 byte -> folded text, for the bytes that fold to something
# else than themselves (ASCII capitals are lowered separately).
FOLDED = {}
for chars, folded in (
    ("ÀÁÂÃÄÅàáâãäå", "a"), ("Çç", "c"), ("ÈÉÊËèéêë", "e"), ("ÌÍÎÏìíîï", "i"),
    ("Ðð", "d"), ("Ññ", "n"), ("ÒÓÔÕÖØòóôõöø", "o"), ("ÙÚÛÜùúûü", "u"),
    ("ÝýÿŸ", "y"), ("Šš", "s"), ("Žž", "z"), ("Ææ", "ae"), ("Œœ", "oe"),
    ("Þþ", "th"), ("ß", "ss"), ("‘’", "'"),
):
    for ch in chars:
        FOLDED[ch.encode("cp1252")[0]] = folded.encode("ascii")

# Characters outside Windows-1252 that decomposition does not bring back
# into it (names of a few overseas municipalities).
TRANSLITERATED = {"ʻ": "'", "ʼ": "'", "ʹ": "'", "‐": "-", "‑": "-", "–": "-", "ı": "i",
                  "ł": "l", "Ł": "L", "đ": "d", "Đ": "D", "ŋ": "ng"}


def fold(name: bytes) -> bytes:
    out = bytearray()
    for b in name:
        if 0x41 <= b <= 0x5A:
            out.append(b + 0x20)
        elif b in FOLDED:
            out += FOLDED[b]
        else:
            out.append(b)
    return bytes(out)


def to_cp1252(text: str, where: str) -> bytes:
    """The Windows-1252 form of `text`; characters it lacks lose their
    diacritics or take their usual Latin spelling. Stops the build rather
    than write a damaged name."""
    out = []
    for ch in text:
        try:
            out.append(ch.encode("cp1252"))
            continue
        except UnicodeEncodeError:
            pass
        if ch in TRANSLITERATED:
            out.append(TRANSLITERATED[ch].encode("cp1252"))
            continue
        base = "".join(c for c in unicodedata.normalize("NFKD", ch) if not unicodedata.combining(c))
        try:
            if not base:
                raise UnicodeEncodeError("cp1252", ch, 0, 1, "no base letter")
            out.append(base.encode("cp1252"))
        except UnicodeEncodeError:
            sys.exit(f"{where}: « {ch} » (U+{ord(ch):04X}) sans équivalent Windows-1252 dans « {text} »")
    return b"".join(out)


def dms(value: float) -> int:
    """Signed degrees*10000 + minutes*100 + seconds, rounded to the second."""
    total = round(abs(value) * 3600)
    deg, rest = divmod(total, 3600)
    minutes, seconds = divmod(rest, 60)
    coded = deg * 10000 + minutes * 100 + seconds
    return -coded if value < 0 else coded


def read_table(path: Path):
    with path.open(encoding="utf-8", newline="") as f:
        rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
    names = {r["insee"]: r["nom"] for r in rows if r["type"] == "COM"}
    out = []
    for number, r in enumerate(rows, 2):
        where = f"{path}:{number}"
        if r["type"] not in KINDS:
            sys.exit(f"{where}: type inconnu {r['type']!r}")
        lat, lon = float(r["lat"]), float(r["lon"])
        if not (-90 <= lat <= 90 and -180 <= lon <= 180):
            sys.exit(f"{where}: coordonnées hors limites {lat} {lon}")
        parent = r["commune_parente"] or ""
        dept = f"{r['departement_code']} - {r['departement_nom']}"
        if r["type"] == "COMD":
            dept += ", déléguée"
        fields = [b""] * FIELDS
        fields[0] = to_cp1252(dept, where)
        fields[1] = r["insee"].encode("ascii")
        fields[2] = KINDS[r["type"]].encode("cp1252")
        fields[3] = to_cp1252(r["departement_nom"], where)
        fields[4] = r["departement_code"].encode("ascii")
        fields[5] = parent.encode("ascii")
        fields[6] = to_cp1252(r["nom"], where)
        fields[7] = to_cp1252(r["nom"].upper(), where)
        fields[8] = to_cp1252(names.get(parent, ""), where)
        fields[9] = r["source"].encode("ascii")
        fields[13] = str(dms(lon)).encode("ascii")
        fields[14] = str(dms(lat)).encode("ascii")
        fields[15] = f"{lat:.5f}".encode("ascii")
        fields[16] = f"{lon:.5f}".encode("ascii")
        for f in fields:
            if any(b in (9, 10, 13) for b in f):
                sys.exit(f"{where}: tabulation ou fin de ligne dans un champ")
        key = (fold(fields[6]), r["departement_code"], KIND_ORDER[r["type"]], r["insee"])
        out.append((key, b"\t".join(fields) + b"\r\n"))
    return out


def main() -> None:
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data/src/communes-fr.tsv"
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data/sys_data.er1"
    rows = sorted(read_table(source))
    plain = bytearray(b"".join(line for _, line in rows))
    for i in range(min(SHIFTED_BYTES, len(plain))):
        plain[i] = (plain[i] + SHIFT) % 256
    output.write_bytes(bytes(plain))
    print(f"{output}: {len(rows)} communes, {len(plain)} octets")


if __name__ == "__main__":
    main()
