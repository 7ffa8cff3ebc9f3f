#!/usr/bin/env python3
"""Plays script cases through the replay driver and checks what they expect.

usage: run_case.py PATH/TO/vokuna-replay CASE...

A case is a sentence about the behaviour, followed by sections that each begin with a line "-- NAME --":

  a name with a dot   that file of the game folder; "-- NAME hex --" gives it as hex digits
  NAME link           a symbolic link there, made after the files, to the path on the section's first line
  NAME pipe           a named pipe there, inside the game folder, into which nothing is written
  NAME sparse         a file there of the size on the section's first line ("100G": K, M and G count in 1024s), which
                      holds only zeros and takes no room on the disk
  NAME python         a file there that the section's Python code writes, after the other files, to the Path `path`:
                      for a large file that is built from a small one, or one with holes
  input               standard input
  arguments           the driver's arguments, one a line; paths are relative to the game folder
  expect              display lines, in order, starting anywhere; "..." skips lines; trailing blanks are ignored
  absent              texts that no line may contain
  status              quit (the default), error, unstarted or waiting
  under               "valgrind": the driver runs under it and must show no error, leaks aside (skipped where it is
                      missing, and under a sanitizer)
  file NAME           lines that the file must hold afterwards, matched like "expect"
  file NAME hex       bytes that the file must hold afterwards
  memory              limits in MiB, one a line, that the game runs under; its peak resident size must stay below each:
                        cgroup N        the limit files of its own control group, version 2, say N
                        cgroup v1 N     the same in version 1
                        real cgroup N   the same, written over the real files in a private mount namespace (needs
                                        root; the case is skipped without)
                        real installed N
                                        the machine reports N installed and the limit files of its own groups say
                                        "max", in the same way; its peak must stay below half of N
                        kernel cgroup N the game runs in a memory control group of its own, made for it beneath the
                                        case's own, whose limit of N the kernel enforces; the kernel must kill nothing
                                        in it (skipped where no group can be made)
                        address space N its address-space limit is N (skipped under a sanitizer)
                        not under a sanitizer
                                        the case is skipped under a sanitizer, whose own memory of 150 MiB and more
                                        leaves a game too little of a small limit to build what it grows from
                      But for "kernel cgroup", the limits are shown through files that the case writes. The game is
                      also stopped when its resident size passes the least limit by far, and, unless it runs under a
                      sanitizer, by an address-space limit, so that a failing check cannot fill the machine.

A hex section may write "XX*N" for N bytes XX, and "(XXYY...)*N" for N times the bytes in the brackets.

A name may lead out of the game folder with "..". Nothing beside the game folder may be made, changed or removed.
"""
import os
import re
import resource
import shlex
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

import memory_group

STATUSES = {0: "quit", 1: "error", 2: "unstarted", 3: "waiting"}
SECTION = re.compile(r"^-- (.+) --\n", re.MULTILINE)
TIME_LIMIT_SECONDS = 240
SHOWN_LINES = 60
MEBIBYTE = 1 << 20
SKIPPED = 77
VALGRIND_ERROR = 99

# How far past its least limit a game may grow before the case stops it, and the address space that the game may take
# beyond its limits: the interpreter's stack alone reserves 256 MiB, and each thread's heap 64 MiB.
RESIDENT_SLACK = 256 * MEBIBYTE
ADDRESS_SPACE_SLACK = 1536 * MEBIBYTE
UNSANITIZED = "not under a sanitizer"
REPEATED_BYTES = re.compile(r"(?:([0-9a-fA-F]{2})|\(([0-9a-fA-F ]+)\))\*(\d+)")


class Skip(Exception):
    """The case cannot run here."""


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
    special = is_game_file(header) or is_link(header) or is_pipe(header) or is_sparse(header) or is_written(header)
    known = special or header in ("input", "arguments", "status", "memory", "under")
    return None if known else f"unknown section {header!r}"


def is_link(header):
    return header.endswith(" link")


def is_pipe(header):
    return header.endswith(" pipe")


def is_sparse(header):
    return header.endswith(" sparse")


def is_written(header):
    return header.endswith(" python")


def is_game_file(header):
    return "." in header and not header.startswith("file ") and not any(
        special(header) for special in (is_link, is_pipe, is_sparse, is_written))


def sparse_size(body):
    number, unit = re.fullmatch(r"(\d+)([KMG]?)", lines_of(body)[0]).groups()
    return int(number) << 10 * " KMG".index(unit or " ")


def write_game(game, sections):
    for folder in ("csv", "qsb"):
        (game / folder).mkdir(parents=True)
    for header, body in sections:
        if is_game_file(header):
            path = game / header.removesuffix(" hex")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(hex_bytes(body) if header.endswith(" hex") else body.encode())
    for header, body in sections:
        if is_link(header):
            path = game / header.removesuffix(" link")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.symlink_to(lines_of(body)[0])
        elif is_pipe(header):
            path = game / header.removesuffix(" pipe")
            if not path.resolve().is_relative_to(game.resolve()):
                raise ValueError(f"{header}: a pipe outside the game folder would stop the check of what lies there")
            path.parent.mkdir(parents=True, exist_ok=True)
            os.mkfifo(path)
        elif is_sparse(header):
            path = game / header.removesuffix(" sparse")
            path.parent.mkdir(parents=True, exist_ok=True)
            path.touch()
            os.truncate(path, sparse_size(body))
        elif is_written(header):
            path = game / header.removesuffix(" python")
            path.parent.mkdir(parents=True, exist_ok=True)
            exec(body, {"path": path})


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


def hex_bytes(body):
    return bytes.fromhex(REPEATED_BYTES.sub(lambda match: (match[1] or match[2].replace(" ", "")) * int(match[3]), body))


def read_limits(body):
    """The limits of a "memory" section, in bytes, by kind."""
    limits = {}
    for line in lines_of(body):
        if line and line != UNSANITIZED:
            kind, _, mebibytes = line.rpartition(" ")
            limits[kind] = int(mebibytes) * MEBIBYTE
    unknown = set(limits) - {"cgroup", "cgroup v1", "real cgroup", "kernel cgroup", "real installed", "address space"}
    if unknown:
        raise ValueError(f"unknown memory limits {unknown}")
    return limits


def least_bound(limits):
    """The size that the game's peak must stay below: a machine that limits nothing leaves it half of what it has."""
    return min(limit // 2 if kind == "real installed" else limit for kind, limit in limits.items())


def write_system_root(root, limits):
    """Writes the files from which the game learns its limits, where the seam of platform/memory reads them."""
    group = "user.slice/game.scope"
    if "cgroup" in limits:
        limit, mount_point, limit_file, unlimited = limits["cgroup"], "sys/fs/cgroup", "memory.max", "max"
        cgroup, mount = f"0::/{group}\n", "cgroup2 cgroup2 rw,nsdelegate"
    else:
        limit, mount_point, limit_file = limits["cgroup v1"], "sys/fs/cgroup/memory", "memory.limit_in_bytes"
        cgroup, mount, unlimited = f"4:memory:/{group}\n1:cpu,cpuacct:/\n0::/\n", "cgroup cgroup rw,memory", \
            "9223372036854771712"
    (root / "proc/self").mkdir(parents=True)
    (root / "proc/self/cgroup").write_text(cgroup)
    (root / "proc/self/mountinfo").write_text(
        f"24 1 0:22 / /sys rw,nosuid - sysfs sysfs rw\n30 24 0:26 / /{mount_point} rw,nosuid shared:4 - {mount}\n")
    shutil.copy("/proc/meminfo", root / "proc/meminfo")
    folder = root / mount_point / group
    folder.mkdir(parents=True)
    (folder.parent / limit_file).write_text(f"{unlimited}\n")
    (folder / limit_file).write_text(f"{limit}\n")


def own_group_folders():
    """The folders of the process's own memory control groups, where /sys/fs/cgroup shows them."""
    groups = {}
    for line in Path("/proc/self/cgroup").read_text().splitlines():
        hierarchy, controllers, path = line.split(":", 2)
        if hierarchy == "0":
            groups["cgroup2"] = path
        elif "memory" in controllers.split(","):
            groups["cgroup"] = path
    folders = []
    for line in Path("/proc/self/mountinfo").read_text().splitlines():
        fields = line.split(" ")
        dash = fields.index("-")
        kind, options = fields[dash + 1], fields[dash + 3].split(",")
        if kind not in groups or (kind == "cgroup" and "memory" not in options):
            continue
        mount_root, mount_point, path = fields[3], fields[4], groups[kind]
        if not mount_point.startswith("/sys/fs/cgroup"):
            continue
        if mount_root == "/" or path == mount_root or path.startswith(mount_root + "/"):
            below = path if mount_root == "/" else path[len(mount_root):]
            name = "memory.max" if kind == "cgroup2" else "memory.limit_in_bytes"
            folders.append((mount_point.rstrip("/") + below.rstrip("/"), name))
    return folders


def over_real_files(command, limit, meminfo=None):
    """The command, run where the limit files of the process's own groups say `limit`: a private mount namespace gets
    a fresh /sys/fs/cgroup that holds only those files, and the file `meminfo`, if given, over /proc/meminfo."""
    if os.geteuid() != 0 or not shutil.which("unshare") or subprocess.run(
            ["unshare", "--mount", "true"], capture_output=True).returncode != 0:
        raise Skip("no private mount namespace")
    folders = own_group_folders()
    if not folders:
        raise Skip("no memory control group")
    script = ["mount -t tmpfs vokuna-test /sys/fs/cgroup"]
    for folder, name in folders:
        script += [f"mkdir -p {shlex.quote(folder)}", f"echo {limit} > {shlex.quote(folder + '/' + name)}"]
    if meminfo:
        script.append(f"mount --bind {shlex.quote(str(meminfo))} /proc/meminfo")
    script.append('exec "$@"')
    return ["unshare", "--mount", "--propagation", "private", "--", "sh", "-e", "-c", "\n".join(script), "sh",
            *command]


def is_sanitized(replay):
    """Whether the driver runs under a sanitizer, which reserves more address space than any limit would allow."""
    content = Path(replay).read_bytes()
    return b"__asan_init" in content or b"__tsan_init" in content


def run_bounded(command, limits, environment, stdin, cwd, system):
    """Runs the game under its memory limits and returns its status, output, errors, peak resident bytes and how many
    processes the kernel killed for memory."""
    if "kernel cgroup" not in limits:
        return *run_limited(command, limits, environment, stdin, cwd, system, None), 0
    try:
        with memory_group.MemoryGroup(limits["kernel cgroup"]) as group:
            return *run_limited(command, limits, environment, stdin, cwd, system, group), group.kernel_kills()
    except memory_group.NoGroup as reason:
        raise Skip(str(reason)) from reason


def run_limited(command, limits, environment, stdin, cwd, system, group):
    """Runs the game under its memory limits, in the group if one is given."""
    sanitized = is_sanitized(command[0])
    address_space = limits.get("address space")
    if address_space is not None and sanitized:
        raise Skip("an address-space limit under a sanitizer")
    back_stop = address_space or (None if sanitized else max(limits.values()) + ADDRESS_SPACE_SLACK)
    if "real cgroup" in limits:
        command = over_real_files(command, limits["real cgroup"])
    elif "real installed" in limits:
        meminfo = Path(system) / "meminfo"
        meminfo.write_text(f"MemTotal:       {limits['real installed'] // 1024} kB\nMemFree:        1024 kB\n")
        command = over_real_files(command, "max", meminfo)

    def limit_address_space():
        if group:
            group.enter()
        if back_stop:
            resource.setrlimit(resource.RLIMIT_AS, (back_stop, back_stop))

    # The wrappers replace themselves by the game, so that the process is the game's from start to end.
    process = subprocess.Popen(command, cwd=cwd, env=environment, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE, preexec_fn=limit_address_space)
    outputs = {}
    ended = threading.Event()
    stopped = []

    def drain(name, stream):
        outputs[name] = stream.read()

    def feed():
        try:
            process.stdin.write(stdin)
            process.stdin.close()
        except BrokenPipeError:
            pass

    def watch():
        # A check that failed must not take the machine with it.
        page = os.sysconf("SC_PAGE_SIZE")
        deadline = time.monotonic() + TIME_LIMIT_SECONDS
        while not ended.wait(0.01):
            try:
                resident = int(Path(f"/proc/{process.pid}/statm").read_text().split()[1]) * page
            except (OSError, IndexError, ValueError):
                continue
            if resident > least_bound(limits) + RESIDENT_SLACK or time.monotonic() > deadline:
                stopped.append(f"stopped by the case at {resident // MEBIBYTE} MiB")
                process.kill()
                return

    threads = [threading.Thread(target=drain, args=("out", process.stdout)),
               threading.Thread(target=drain, args=("err", process.stderr)), threading.Thread(target=feed),
               threading.Thread(target=watch)]
    for thread in threads:
        thread.start()
    # The process is reaped only once the watch has ended, so that its number cannot pass to another meanwhile.
    os.waitid(os.P_PID, process.pid, os.WEXITED | os.WNOWAIT)
    ended.set()
    for thread in threads:
        thread.join()
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    errors = outputs["err"] + "".join(f"\n{reason}" for reason in stopped).encode()
    return process.returncode, outputs["out"], errors, usage.ru_maxrss * 1024


def play(replay, case):
    """Returns the case's problems and the display lines."""
    pieces = SECTION.split(case.read_bytes().decode())
    sections = list(zip(pieces[1::2], pieces[2::2]))
    named = dict(sections)
    with tempfile.TemporaryDirectory() as temporary, tempfile.TemporaryDirectory() as system:
        game = Path(temporary) / "game"
        write_game(game, sections)
        before = beside(game)
        command = [replay, game, *lines_of(named.get("arguments", ""))]
        stdin = named.get("input", "").encode()
        limits = read_limits(named["memory"]) if "memory" in named else None
        if limits is not None and UNSANITIZED in lines_of(named["memory"]) and is_sanitized(replay):
            raise Skip("a limit too small for a sanitizer")
        if named.get("under", "").strip() == "valgrind":
            if is_sanitized(replay) or not shutil.which("valgrind"):
                raise Skip("no valgrind, or a sanitizer in its place")
            command = ["valgrind", "--quiet", f"--error-exitcode={VALGRIND_ERROR}", *command]
        if limits is None:
            result = subprocess.run(command, cwd=game, capture_output=True, input=stdin, timeout=TIME_LIMIT_SECONDS)
            returncode, stdout, stderr, peak, kills = result.returncode, result.stdout, result.stderr, 0, 0
        else:
            environment = dict(os.environ)
            if "cgroup" in limits or "cgroup v1" in limits:
                write_system_root(Path(system), limits)
                environment["VOKUNA_TEST_SYSTEM_ROOT"] = system
            returncode, stdout, stderr, peak, kills = run_bounded(command, limits, environment, stdin, game, system)
        lines = lines_of(stdout.decode(errors="replace"))
        problems = [problem for header, body in sections if (problem := check(header, body, game, lines))]
        after = beside(game)
        problems += [f"written outside the game: {path}" for path in after if after[path] != before.get(path)]
        problems += [f"removed outside the game: {path}" for path in before if path not in after]
        if limits is not None and peak >= least_bound(limits):
            problems.append(f"the peak resident size {peak // MEBIBYTE} MiB is not below the limit")
        if kills:
            problems.append(f"the kernel killed {kills} processes for memory")

    if returncode == VALGRIND_ERROR:
        problems.append("valgrind found errors")
    status = STATUSES.get(returncode, f"exit code {returncode}")
    expected_status = named.get("status", "quit").strip()
    if status != expected_status:
        problems.append(f"ended with {status}, not {expected_status}")

    # A sanitizer ends the program with the same code as a script error, so its report is what tells them apart.
    errors = stderr.decode(errors="replace")
    if "Sanitizer" in errors or "runtime error" in errors or (errors and problems):
        problems.append(errors)
    return problems, lines


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    failures = skipped = 0
    for case in map(Path, sys.argv[2:]):
        try:
            problems, lines = play(Path(sys.argv[1]).resolve(), case)
        except Skip as reason:
            skipped += 1
            print(f"SKIPPED {case}: {reason}")
            continue
        if problems:
            failures += 1
            print(f"FAILED {case}", *problems, *(f"  | {line}" for line in lines[-SHOWN_LINES:]), sep="\n")
    print(f"{len(sys.argv) - 2 - failures - skipped} of {len(sys.argv) - 2} cases hold, {skipped} skipped")
    sys.exit(1 if failures else SKIPPED if skipped == len(sys.argv) - 2 else 0)


if __name__ == "__main__":
    main()
