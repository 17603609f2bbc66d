#!/usr/bin/env python3
"""A whole year of Bishkek and of Moscow against an ephemeris (Debian's python3-ephem).

The model's unrounded times (schedule_exact_times) must lie within 10 seconds of the
moments at which the ephemeris puts the sun's centre at the same geocentric altitude
(dawn at -18 deg, sunrise and sunset at -0.833 deg: refraction and the sun's radius
are in the angle, as the timetables define it; ephem's own rising and setting would
add topocentric parallax). Where the model applies its high-latitude rule, the
ephemeris must agree that the sun stays above the dawn angle. The times that the real
dayglass-schedule prints (--format csv, seconds dropped) must be the ephemeris times,
give or take 10 seconds, with the seconds dropped.
"""
import argparse
import datetime
import math
import subprocess
import sys

import ephem

TOLERANCE_S = 10.0
YEAR = 2026
PLACES = [  # name, latitude, longitude, UTC offset in minutes
    ("Bishkek", 42.8746, 74.5698, 6 * 60),
    ("Moscow", 55.7558, 37.6173, 3 * 60),
]
FAJR_ANGLE = 18.0
SUN_ALTITUDE = -0.833


class Sky:
    def __init__(self, latitude, longitude):
        self.observer = ephem.Observer()
        self.observer.lat = str(latitude)
        self.observer.lon = str(longitude)
        self.observer.pressure = 0
        self.sun = ephem.Sun()
        self.phi = math.radians(latitude)

    def altitude(self, when):
        """Geocentric apparent altitude of the sun's centre, degrees."""
        self.observer.date = when
        self.sun.compute(when)
        hour_angle = self.observer.sidereal_time() - self.sun.g_ra
        dec = self.sun.g_dec
        return math.degrees(math.asin(math.sin(self.phi) * math.sin(dec)
                                      + math.cos(self.phi) * math.cos(dec) * math.cos(hour_angle)))

    def crossing(self, start, end, target):
        """The moment in [start, end] at which the altitude passes target, or None."""
        low, high = start, end
        f_low = self.altitude(low) - target
        if (f_low > 0) == (self.altitude(high) - target > 0):
            return None
        while (high - low) * 86400 > 0.01:
            middle = (low + high) / 2
            f_middle = self.altitude(middle) - target
            if (f_middle > 0) == (f_low > 0):
                low, f_low = middle, f_middle
            else:
                high = middle
        return (low + high) / 2

    def lowest(self, around):
        """When the sun is lowest within an hour of `around`, and its altitude then
        (golden-section search)."""
        a, b = around - 1 / 24, around + 1 / 24
        ratio = (math.sqrt(5) - 1) / 2
        while (b - a) * 86400 > 1:
            c, d = b - ratio * (b - a), a + ratio * (b - a)
            if self.altitude(c) < self.altitude(d):
                b = d
            else:
                a = c
        return (a + b) / 2, self.altitude((a + b) / 2)


def run(command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def check_place(args, name, latitude, longitude, utc_minutes):
    problems = []
    first = f"{YEAR}-01-01"
    days = (datetime.date(YEAR + 1, 1, 1) - datetime.date(YEAR, 1, 1)).days
    exact = run([args.exact, str(latitude), str(longitude), str(utc_minutes), first, str(days), str(FAJR_ANGLE)])
    printed = run([args.schedule, "--format", "csv", "--lat", str(latitude), "--lon", str(longitude),
                   "--utc-offset", f"{utc_minutes / 60:g}", "--from", first, "--days", str(days),
                   "--maghrib-offset", "0", "--rounding", "floor"]).split()
    if printed[0] != "date,fajr,sunrise,maghrib" or len(printed) != days + 1:
        return [f"{name}: unexpected CSV output starting {printed[:2]}"]

    sky = Sky(latitude, longitude)
    worst = {"fajr": 0.0, "sunrise": 0.0, "sunset": 0.0}
    rule_days = 0
    for line, csv_row in zip(exact.split(), printed[1:]):
        day, fajr, sunrise, sunset, by_rule = line.split(",")
        date = datetime.date.fromisoformat(day)
        midnight = ephem.Date(datetime.datetime(date.year, date.month, date.day)
                              - datetime.timedelta(minutes=utc_minutes))
        csv_date, *csv_times = csv_row.split(",")
        if csv_date != day:
            problems.append(f"{name} {day}: CSV row {csv_row}")
            continue
        events = [("fajr", float(fajr), -FAJR_ANGLE), ("sunrise", float(sunrise), SUN_ALTITUDE),
                  ("sunset", float(sunset), SUN_ALTITUDE)]
        solar_midnight = midnight + ((float(sunrise) + float(sunset)) / 2 - 43200) / 86400
        lowest_time, lowest_altitude = sky.lowest(solar_midnight)
        for (event, ours, target), shown in zip(events, csv_times):
            if event == "fajr" and by_rule == "1":
                rule_days += 1
                if lowest_altitude < target:
                    problems.append(f"{name} {day}: the rule was used, but the sun gets below {target} deg")
                continue
            start = midnight + (ours - 1800) / 86400
            if event == "fajr":
                start = max(start, lowest_time)  # the rising side of the night's lowest point
            found = sky.crossing(start, midnight + (ours + 1800) / 86400, target)
            if found is None:
                problems.append(f"{name} {day} {event}: the ephemeris has no crossing near {ours:.0f} s")
                continue
            theirs = (found - midnight) * 86400
            error = ours - theirs
            if abs(error) > abs(worst[event]):
                worst[event] = error
            if abs(error) > TOLERANCE_S:
                problems.append(f"{name} {day} {event}: {error:+.1f} s from the ephemeris")
            hours, minutes = map(int, shown.split(":"))
            shown_min = hours * 60 + minutes
            if not math.floor((theirs - TOLERANCE_S) / 60) <= shown_min <= math.floor((theirs + TOLERANCE_S) / 60):
                problems.append(f"{name} {day} {event}: printed {shown}, ephemeris {theirs:.1f} s")
    print(f"{name} {YEAR}: largest differences from the ephemeris (s): "
          + ", ".join(f"{event} {value:+.2f}" for event, value in worst.items())
          + f"; dawn by the high-latitude rule on {rule_days} days")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exact", required=True)
    parser.add_argument("--schedule", required=True)
    args = parser.parse_args()
    problems = []
    for place in PLACES:
        problems += check_place(args, *place)
    for problem in problems[:40]:
        print(problem)
    if problems:
        print(f"{len(problems)} problems")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
