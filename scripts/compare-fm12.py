#!/usr/bin/env python3
"""Compares brisowell-decode with a second, independent reading of the same reports.

The second reading follows the FM 12 group order instead of searching for group digits:
section 1 groups are taken in ascending order of their leading digit after Nddff (and an
optional 00fff), section 1 ends at 222.., 333, 444 or 555; section 3 runs from 333 to 444 or
555, the snow group 4E'sss is a 4-group met before any group 5 (radiation groups after 55SSS
reuse the digit 4), the gust group 911ff is
looked for among the 9-groups. Values are then written in the table's conventions (number
texts, the knots rule of the table: one knot counted as half a m/s, "-" for absent groups,
the not-reported text for slashes) so that the two can be compared text for text.

Usage: scripts/compare-fm12.py [--tool build/bin/brisowell-decode] FILE_OR_FOLDER...
Prints one line per differing value and a summary; exit status 1 when anything differs.
"""

import argparse
import json
import math
import os
import re
import subprocess
import sys
import tempfile

NOT_REPORTED = "n.g."  # German catalog, the tool's default language
RISING, STEADY, FALLING = "/", "-", "\\"


def number_text(v):
    """Shortest decimal form with at most 15 significant digits."""
    if v == 0:
        return "0"
    text = "%.15g" % v
    if "e" in text:
        return text
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def whole(v):
    return str(int(math.floor(abs(v) + 0.5)) * (1 if v >= 0 else -1))


def humidity(t, td):
    if td > t:
        return -99.0
    # With respect to water at every temperature (WMO-No. 8).
    return math.exp(17.62 * td / (243.12 + td)) / math.exp(17.62 * t / (243.12 + t)) * 100


def reports_of_bulletin(body):
    """(iw, report groups) of every AAXX report in a bulletin body."""
    out = []
    for seg in body.split("AAXX")[1:]:
        tokens = seg.replace("=", " = ").split()
        if not tokens:
            continue
        yygg = tokens[0]
        iw = int(yygg[4]) if len(yygg) == 5 and yygg[4].isdigit() else 0
        current = []
        for tok in tokens[1:]:
            if tok == "=":
                if current and "NIL" not in current:
                    out.append((iw, current))
                current = []
            else:
                current.append(tok)
    return out


def temperature(group):
    sn, ttt = group[1], group[2:5]
    if not (sn in "01" and ttt.isdigit()):
        return None
    v = int(ttt) / 10.0
    return -v if sn == "1" else v


def pressure(digits):
    v = int(digits) / 10.0 + 1000.0
    return v - 1000.0 if v > 1100.0 else v


def read_report(iw, groups):
    """The table values of one report, read group by group in FM 12 order."""
    r = {"ObsStationNo": groups[0]}
    knots = iw in (3, 4)
    nddff = groups[2] if len(groups) > 2 else ""
    rest = groups[3:]
    # Section boundaries.
    sec1, sec2, sec3 = [], [], []
    target = sec1
    for g in rest:
        if g == "333":
            if target is sec3:
                break  # a second 333
            target = sec3
            continue
        if g in ("444", "555"):
            break
        if target is sec1 and len(g) == 5 and g.startswith("222"):
            target = sec2
            continue
        target.append(g)

    # Wind.
    dd, ff = nddff[1:3], nddff[3:5]
    speed = None
    if "/" in ff:
        r["ObsWindSpeed"] = NOT_REPORTED
    else:
        speed = ff
        if ff == "99" and sec1 and len(sec1[0]) == 5 and sec1[0].startswith("00"):
            speed = sec1[0][2:]
        r["ObsWindSpeed"] = number_text(int(speed) / 2.0) if knots else speed
    r["ObsWindDirCode"] = int(dd) if dd.isdigit() else 0

    # Section 1 groups in ascending order of their digit.
    found = {}
    last = 0
    for g in sec1:
        if len(g) != 5 or not g[0].isdigit():
            continue
        d = int(g[0])
        if d == 0 or d <= last:
            continue
        found[d] = g
        last = d

    t = None
    if 1 in found:
        t = temperature(found[1])
        r["ObsTemp"] = NOT_REPORTED if t is None else number_text(t)
    else:
        r["ObsTemp"] = "-"
    r["ObsHumidity"] = "-"
    r["ObsDewPoint"] = ""
    if 2 in found:
        g = found[2]
        if g[1] == "9":
            r["ObsDewPoint"] = NOT_REPORTED
            u = g[2:5]
            if "/" in u:
                r["ObsHumidity"] = NOT_REPORTED
            elif u.isdigit() and int(u) <= 100:
                r["ObsHumidity"] = str(int(u))
        else:
            td = temperature(g)
            r["ObsDewPoint"] = NOT_REPORTED if td is None else number_text(td)
            if t is not None and td is not None:
                r["ObsHumidity"] = whole(humidity(t, td))

    if 4 in found:
        g = found[4]
        if g[1] in "12578":
            if 3 not in found:
                r["ObsPressure"] = "-"
            elif "/" in found[3][1:5]:
                r["ObsPressure"] = NOT_REPORTED
            else:
                r["ObsPressure"] = number_text(pressure(found[3][1:5])) + " (Bergst.)"
        elif "/" in g[1:5]:
            r["ObsPressure"] = NOT_REPORTED
        else:
            r["ObsPressure"] = number_text(pressure(g[1:5]))
    else:
        r["ObsPressure"] = "-"

    if 5 in found:
        g = found[5]
        a, ppp = g[1], g[2:5]
        if not a.isdigit():
            r["ObsTendency"] = NOT_REPORTED
        else:
            sym = RISING if a in "0123" else STEADY if a == "4" else FALLING if a in "5678" else "-"
            if a == "4":
                r["ObsTendency"] = "gleichbleibend"
            elif "/" in ppp:
                r["ObsTendency"] = sym + " " + NOT_REPORTED
            else:
                r["ObsTendency"] = sym + " " + number_text(int(ppp) / 10.0)
    else:
        r["ObsTendency"] = "-"

    if 7 in found and not found[7][1:3].isdigit():
        r["ObsWeatherCode"] = 0
        r["weatherNotReported"] = True
    else:
        r["ObsWeatherCode"] = int(found[7][1:3]) if 7 in found else 0

    # Section 3.
    r["ObsGust"] = "-"
    r["ObsSnowDepth"] = "-"
    snow_open = True
    for i, g in enumerate(sec3):
        if not g or not g[0].isdigit():
            continue
        if g[0] == "5":
            snow_open = False
        if snow_open and g[0] == "4" and len(g) == 5 and r["ObsSnowDepth"] == "-":
            sss = g[2:5]
            if "/" in sss or int(sss) == 0:
                r["ObsSnowDepth"] = NOT_REPORTED
            elif int(sss) == 997:
                r["ObsSnowDepth"] = "< 1"
            elif int(sss) == 998:
                r["ObsSnowDepth"] = "nicht geschlossen"
            elif int(sss) == 999:
                r["ObsSnowDepth"] = "nicht messbar"
            else:
                r["ObsSnowDepth"] = "%02d" % int(sss)
        if g.startswith("911") and len(g) == 5 and r["ObsGust"] == "-":
            fx = g[3:5]
            if fx == "99" and i + 1 < len(sec3) and len(sec3[i + 1]) == 5 and sec3[i + 1].startswith("00"):
                fx = sec3[i + 1][2:]
            if "/" in fx:
                r["ObsGust"] = NOT_REPORTED
            else:
                r["ObsGust"] = number_text(int(fx) / 2.0) if knots else fx
    return r


def bulletins(data):
    """(heading, body) of every bulletin framed by SOH ... ETX."""
    for part in data.split("\x01")[1:]:
        body = part.split("\x03")[0]
        lines = [l.strip() for l in body.replace("\r", "\n").split("\n") if l.strip()]
        if len(lines) < 2:
            continue
        heading = lines[1] if lines[0].isdigit() else lines[0]
        yield heading, body


def heading_type(name):
    hour = name[6:8]
    return "SM" if hour in ("00", "06", "12", "18") else "SI" if hour in ("03", "09", "15", "21") else "SN"


COMPARED = ["ObsTemp", "ObsDewPoint", "ObsHumidity", "ObsWindSpeed", "ObsWindDirCode", "ObsPressure",
            "ObsTendency", "ObsWeatherCode", "ObsGust", "ObsSnowDepth"]


def compare_file(tool, path, countries_csv):
    name = os.path.basename(path)
    data = open(path, "rb").read().decode("cp1252", errors="replace")
    kind = heading_type(name)
    by_code = {}
    for heading, body in bulletins(data):
        if heading.startswith(kind) and len(heading) >= 4:
            by_code.setdefault(heading[2:4], []).extend(reports_of_bulletin(body))
    differences, compared = [], 0
    for code in sorted(by_code):
        mine = [read_report(iw, groups) for iw, groups in by_code[code] if len(" ".join(groups)) >= 26]
        if not mine:
            continue
        run = subprocess.run([tool, "--format", "json", "--countries", countries_csv, "--country", code, path],
                             capture_output=True, text=True)
        if run.returncode != 0:
            differences.append((name, code, "-", "run", run.stderr.strip(), ""))
            continue
        rows = json.loads(run.stdout)["rows"]
        theirs = [row for row in rows]
        # Match the rows by station number, in order.
        j = 0
        for row in theirs:
            while j < len(mine) and mine[j]["ObsStationNo"] != row["ObsStationNo"]:
                j += 1
            if j == len(mine):
                differences.append((name, code, row["ObsStationNo"], "unmatched", "", ""))
                break
            m = mine[j]
            j += 1
            compared += 1
            for key in COMPARED:
                if str(row[key]) != str(m[key]):
                    differences.append((name, code, row["ObsStationNo"], key, row[key], m[key]))
            if m.get("weatherNotReported") and row["ObsWeather"] != NOT_REPORTED:
                differences.append((name, code, row["ObsStationNo"], "ObsWeather", row["ObsWeather"], NOT_REPORTED))
    return compared, differences


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", default="build/bin/brisowell-decode")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()
    files = []
    for p in args.paths:
        if os.path.isdir(p):
            files += sorted(os.path.join(p, f) for f in os.listdir(p) if f.endswith("_syn.wmo"))
        else:
            files.append(p)
    codes = set()
    for f in files:
        for heading, _ in bulletins(open(f, "rb").read().decode("cp1252", errors="replace")):
            if re.match(r"S[A-Z][A-Z]{2}", heading):
                codes.add(heading[2:4])
    with tempfile.NamedTemporaryFile("w", suffix=".csv", delete=False, encoding="cp1252", newline="\r\n") as csv:
        csv.write("# countries of the compared bulletins (lines end with CR LF)\n")
        for code in sorted(codes):
            csv.write("Land %s,%s,Country %s\n" % (code, code, code))
        countries = csv.name
    total, found = 0, []
    try:
        for f in files:
            n, d = compare_file(args.tool, f, countries)
            total += n
            found += d
    finally:
        os.unlink(countries)
    for d in found:
        print("\t".join(str(x) for x in d))
    print("%d reports compared, %d differing values" % (total, len(found)), file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
