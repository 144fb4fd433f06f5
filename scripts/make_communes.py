#!/usr/bin/python3
"""Builds data/sys_data.er1, the municipality list searched by the location
page, from the plain table data/src/communes.tsv.

Output layout: one municipality per line, "\r\n" line ends, Windows-1252,
18 tab-separated fields (0: "NN - Département", 6: name, 13: longitude,
14: latitude, both signed degrees*10000 + minutes*100 + seconds, negative
West/South), sorted case-insensitively on the name; the first 1024 bytes
are stored shifted by +25 (mod 256), as the program expects.

    /usr/bin/python3 scripts/make_communes.py [source.tsv] [output.er1]
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SHIFTED_BYTES = 1024
SHIFT = 25
FIELDS = 18
RANKS = {"P": "Préfecture", "S": "Sous-préfecture"}


def dms(value: float) -> int:
    """Signed degrees*10000 + minutes*100 + seconds, rounded to the second."""
    total = round(abs(value) * 3600)
    deg, rest = divmod(total, 3600)
    minutes, seconds = divmod(rest, 60)
    coded = deg * 10000 + minutes * 100 + seconds
    return -coded if value < 0 else coded


def sort_key(name: str) -> bytes:
    # The search compares bytes case-insensitively.
    return name.lower().encode("cp1252")


def read_table(path: Path):
    rows = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 6:
            sys.exit(f"{path}:{number}: 6 champs attendus, {len(parts)} trouvés")
        code, dept, name, rank, lat, lon = parts
        if rank not in RANKS:
            sys.exit(f"{path}:{number}: rang inconnu {rank!r}")
        rows.append((code, dept, name, rank, float(lat), float(lon)))
    return rows


def line_for(code, dept, name, rank, lat, lon) -> str:
    fields = [""] * FIELDS
    fields[0] = f"{code} - {dept}"
    fields[1] = code
    fields[2] = RANKS[rank]
    fields[3] = dept
    fields[6] = name
    fields[7] = name.upper()
    fields[13] = str(dms(lon))
    fields[14] = str(dms(lat))
    fields[15] = f"{lat:.4f}"
    fields[16] = f"{lon:.4f}"
    return "\t".join(fields) + "\r\n"


def main() -> None:
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data/src/communes.tsv"
    output = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "data/sys_data.er1"
    rows = sorted(read_table(source), key=lambda r: (sort_key(r[2]), r[0]))
    plain = bytearray("".join(line_for(*r) for r in rows).encode("cp1252"))
    for i in range(min(SHIFTED_BYTES, len(plain))):
        plain[i] = (plain[i] + SHIFT) % 256
    output.write_bytes(bytes(plain))
    print(f"{output}: {len(rows)} communes, {len(plain)} octets")


if __name__ == "__main__":
    main()
