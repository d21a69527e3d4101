#!/usr/bin/env python3
"""Writes the .gpbx fixtures of this folder from the file's byte layout:
an int32 flag, the 64-byte run, 40-byte laps, 32-byte track points, all
little-endian. Run from this folder."""
import math
import struct


def run_record(last_lap, last_point, start, total, distance, avg_hr):
    record = bytearray(64)
    struct.pack_into("<iiii", record, 4, 0, last_lap, 0, last_point)
    struct.pack_into("<iIf", record, 36, start, total, distance)
    struct.pack_into("<i", record, 56, avg_hr)
    return bytes(record)


def lap_record(total):
    record = bytearray(40)
    struct.pack_into("<I", record, 4, total)
    return bytes(record)


def point_record(time, altitude, distance, hr, cadence):
    record = bytearray(32)
    struct.pack_into("<I", record, 0, time)
    struct.pack_into("<ff", record, 12, altitude, distance)
    struct.pack_into("<ii", record, 24, hr, cadence)
    return bytes(record)


def thirty_minutes():
    """30 minutes, one point a second, two laps of 15 minutes; heart rate,
    cadence and altitude; 10 km/h."""
    points = []
    for i in range(1800):
        hr = 120 + int(30 * math.sin(i / 180.0))
        altitude = 200 + 40 * math.sin(i / 300.0)
        points.append(point_record(600000000 + i, altitude, i * 10 / 3.6, hr, 80 + i % 7))
    data = struct.pack("<i", 1)
    data += run_record(1, len(points) - 1, 1186454561, 180000, 5000.0, 120)
    data += lap_record(90000) + lap_record(90000)
    data += b"".join(points)
    return data


def uneven_steps():
    """Two minutes of points at uneven steps (10 to 50 s apart), two laps of
    one minute, no heart rate: 800 m in all, 32 m of climb, a cadence that
    falls to 0 between the first lap's first point and its last."""
    rows = [  # seconds, altitude m, distance m, cadence
        (0, 100, 0, 80), (10, 105, 50, 0), (40, 110, 100, 0), (50, 120, 300, 0),
        (60, 120, 400, 90), (70, 118, 420, 90), (120, 130, 800, 90)]
    points = [point_record(600000000 + t, a, d, 0, c) for t, a, d, c in rows]
    data = struct.pack("<i", 1)
    data += run_record(1, len(points) - 1, 1186454561, 12000, 800.0, 0)
    data += lap_record(6000) + lap_record(6000)
    data += b"".join(points)
    return data


if __name__ == "__main__":
    with open("thirty-minutes.gpbx", "wb") as out:
        out.write(thirty_minutes())
    with open("uneven-steps.gpbx", "wb") as out:
        out.write(uneven_steps())
