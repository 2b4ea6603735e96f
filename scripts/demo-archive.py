#!/usr/bin/env python3
"""Writes a made-up archive of bulletin files to try the station history and the daily
summaries without downloading: ten days of eight observation times for a few German stations,
with a daily cycle of temperature, a passing low, showers, gusts, section-3 extremes and
sunshine. The values are invented; only the code form is real.

    scripts/demo-archive.py FOLDER [YYMMDD of the first day, default 240110]
"""
import datetime
import math
import os
import random
import sys

STATIONS = [("10384", 0.0), ("10147", -1.5), ("10865", 1.0), ("10501", 0.5)]


def group(first, value, width=3):
    sign = "0" if value >= 0 else "1"
    return f"{first}{sign}{abs(round(value * 10)):0{width}d}"


def report(station, offset, t, rng):
    hours = (t - START).total_seconds() / 3600
    day_cycle = -math.cos((t.hour - 3) / 24 * 2 * math.pi)  # lowest near 03, highest near 15 UTC
    low = math.exp(-((hours - 130) / 30) ** 2)  # a low passes on the sixth day
    temp = 3 + offset + 4 * day_cycle - 3 * low + rng.uniform(-0.6, 0.6)
    dew = temp - (1.5 + 3 * max(day_cycle, 0)) + 2 * low
    pressure = 1018 - 22 * low + 3 * math.sin(hours / 40) + rng.uniform(-0.3, 0.3)
    speed = max(0, round(3 + 9 * low + 2 * max(day_cycle, 0) + rng.uniform(-1.5, 1.5)))
    direction = (21 + round(8 * low) + rng.randint(-2, 2)) % 36 + 1
    cloud = min(8, max(0, round(3 + 5 * low + rng.uniform(-2, 2))))
    main = t.hour % 6 == 0
    rain = max(0.0, round((6 * low + rng.uniform(-1.5, 1.0)) * (2 if t.hour in (6, 18) else 1 if main else 0), 1))
    groups = [f"{station}", f"{'1' if main else '4'}1458", f"{cloud}{direction:02d}{speed:02d}",
              group("1", temp), group("2", dew), f"3{round((pressure - 12) * 10) % 10000:04d}",
              f"4{round(pressure * 10) % 10000:04d}", "52015"]
    if main:
        amount = "990" if 0 < rain < 0.1 else f"{round(rain):03d}" if rain >= 1 else f"99{max(1, round(rain * 10))}" if rain > 0 else "000"
        # 6 hours at 00 and 12 UTC, 12 hours at 06 and 18 UTC, as the German stations send them
        groups.append(f"6{amount}{'2' if t.hour in (6, 18) else '1'}")
    groups.append(f"7{'80' if rain > 2 else '61' if rain > 0 else '02'}{'8' if rain > 0 else '2'}{'2'}")
    groups.append(f"8{min(cloud, 8)}{5 if cloud > 4 else 2}{'2' if cloud > 2 else '/'}{'/' if cloud > 6 else '1'}")
    section3 = []
    if t.hour == 18:
        section3.append(group("1", temp + 1.2 + rng.uniform(0, 0.8)))
    if t.hour == 6:
        section3.append(group("2", temp - 1.0 - rng.uniform(0, 0.8)))
        section3.append(f"55{round(max(0.0, 6 - 5 * low + rng.uniform(-2, 2)) * 10):03d}")
    if speed >= 8:
        section3.append(f"910{round(speed * 1.6):02d}")
    text = " ".join(groups)
    if section3:
        text += " 333 " + " ".join(section3)
    return text + "="


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    folder = sys.argv[1]
    global START
    START = datetime.datetime.strptime(sys.argv[2] if len(sys.argv) > 2 else "240110", "%y%m%d")
    os.makedirs(folder, exist_ok=True)
    rng = random.Random(7)
    for step in range(10 * 8):
        t = START + datetime.timedelta(hours=3 * step)
        kind = "SM" if t.hour % 6 == 0 else "SI"
        lines = [f"{kind}DL01 EDZW {t:%d%H}00", f"AAXX {t:%d%H}1"]
        lines += [report(s, o, t, rng) for s, o in STATIONS]
        body = "\r\r\n".join(lines)
        data = b"\x01\r\r\n001\r\r\n" + body.encode("ascii") + b"\r\r\n\x03"
        with open(os.path.join(folder, f"{t:%y%m%d%H}_syn.wmo"), "wb") as f:
            f.write(data)


START = None
if __name__ == "__main__":
    main()
