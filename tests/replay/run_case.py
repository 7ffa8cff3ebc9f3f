#!/usr/bin/env python3
"""Plays script cases through the replay driver and checks what they expect.

usage: run_case.py PATH/TO/vokuna-replay CASE...

A case is a sentence about the behaviour, followed by sections that each begin with a line "-- NAME --":

  a name with a dot   that file of the game folder; "-- NAME hex --" gives it as hex digits
  NAME link           a symbolic link there, made after the files, to the path on the section's first line
  input               standard input
  arguments           the driver's arguments, one a line; paths are relative to the game folder
  expect              display lines, in order, starting anywhere; "..." skips lines; trailing blanks are ignored
  absent              texts that no line may contain
  status              quit (the default), error, unstarted or waiting
  file NAME           lines that the file must hold afterwards, matched like "expect"
  file NAME hex       bytes that the file must hold afterwards

A name may lead out of the game folder with "..". Nothing beside the game folder may be made, changed or removed.
"""
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

STATUSES = {0: "quit", 1: "error", 2: "unstarted", 3: "waiting"}
SECTION = re.compile(r"^-- (.+) --\n", re.MULTILINE)
TIME_LIMIT_SECONDS = 240
SHOWN_LINES = 60


def lines_of(text):
    return [line.rstrip(" \t") for line in text.removesuffix("\n").split("\n")] if text else []


def first_missing(expected, lines):
    """Returns the first expected line that the lines lack, or None when they hold them all."""
    runs = [[]]
    for line in expected:
        if line == "...":
            runs.append([])
        else:
            runs[-1].append(line)

    position = 0
    for run in runs:
        for length in range(1, len(run) + 1):
            starts = (start for start in range(position, len(lines)) if lines[start:start + length] == run[:length])
            position = next(starts, None)
            if position is None:
                return run[length - 1]
        position += len(run)
    return None


def check_file(game, header, body):
    path = game / header.removesuffix(" hex")
    if not path.is_file():
        return f"{header}: no such file"
    if header.endswith(" hex"):
        return None if bytes.fromhex(body) in path.read_bytes() else f"{header}: the bytes differ"
    missing = first_missing(lines_of(body), lines_of(path.read_bytes().decode("utf-8-sig", errors="replace")))
    return None if missing is None else f"{header}: missing or out of place: {missing!r}"


def check(header, body, game, lines):
    """Returns what is wrong by one section, or None."""
    if header == "expect":
        missing = first_missing(lines_of(body), lines)
        return None if missing is None else f"missing or out of place: {missing!r}"
    if header == "absent":
        shown = [text for text in lines_of(body) if text and any(text in line for line in lines)]
        return f"must be absent: {shown}" if shown else None
    if header.startswith("file "):
        return check_file(game, header.removeprefix("file "), body)
    known = is_game_file(header) or is_link(header) or header in ("input", "arguments", "status")
    return None if known else f"unknown section {header!r}"


def is_link(header):
    return header.endswith(" link")


def is_game_file(header):
    return "." in header and not header.startswith("file ") and not is_link(header)


def write_game(game, sections):
    for folder in ("csv", "qsb"):
        (game / folder).mkdir(parents=True)
    for header, body in sections:
        if is_game_file(header):
            path = game / header.removesuffix(" hex")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(bytes.fromhex(body) if header.endswith(" hex") else body.encode())
    for header, body in sections:
        if is_link(header):
            path = game / header.removesuffix(" link")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.symlink_to(lines_of(body)[0])


def beside(game):
    """Every file and link outside the game folder, with what it holds or where it leads."""
    found = {}
    for folder, folders, names in os.walk(game.parent):
        folder = Path(folder)
        if folder == game.parent:
            folders.remove(game.name)
        for name in names + [name for name in folders if (folder / name).is_symlink()]:
            path = folder / name
            found[path.relative_to(game.parent)] = os.readlink(path) if path.is_symlink() else path.read_bytes()
    return found


def play(replay, case):
    """Returns the case's problems and the display lines."""
    pieces = SECTION.split(case.read_bytes().decode())
    sections = list(zip(pieces[1::2], pieces[2::2]))
    named = dict(sections)
    with tempfile.TemporaryDirectory() as temporary:
        game = Path(temporary) / "game"
        write_game(game, sections)
        before = beside(game)
        result = subprocess.run([replay, game, *lines_of(named.get("arguments", ""))], cwd=game, capture_output=True,
                                input=named.get("input", "").encode(), timeout=TIME_LIMIT_SECONDS)
        lines = lines_of(result.stdout.decode(errors="replace"))
        problems = [problem for header, body in sections if (problem := check(header, body, game, lines))]
        after = beside(game)
        problems += [f"written outside the game: {path}" for path in after if after[path] != before.get(path)]
        problems += [f"removed outside the game: {path}" for path in before if path not in after]

    status = STATUSES.get(result.returncode, f"exit code {result.returncode}")
    expected_status = named.get("status", "quit").strip()
    if status != expected_status:
        problems.append(f"ended with {status}, not {expected_status}")

    # A sanitizer ends the program with the same code as a script error, so its report is what tells them apart.
    errors = result.stderr.decode(errors="replace")
    if "Sanitizer" in errors or "runtime error" in errors or (errors and problems):
        problems.append(errors)
    return problems, lines


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    failures = 0
    for case in map(Path, sys.argv[2:]):
        problems, lines = play(Path(sys.argv[1]).resolve(), case)
        if problems:
            failures += 1
            print(f"FAILED {case}", *problems, *(f"  | {line}" for line in lines[-SHOWN_LINES:]), sep="\n")
    print(f"{len(sys.argv) - 2 - failures} of {len(sys.argv) - 2} cases hold")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
