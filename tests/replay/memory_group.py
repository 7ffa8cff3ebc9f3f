#!/usr/bin/env python3
"""Runs a command in a memory control group of its own, with a real limit that the kernel enforces.

usage: memory_group.py MEBIBYTES COMMAND [ARGUMENT...]

The group is made beneath the process's own memory group (version 1 or 2, whichever the machine has), the command
runs in it, and the group is removed afterwards. The command's own status is passed on; a command that the kernel killed
for memory ends with status 1 and says so, and where no group can be made the status is 77, which the tests read as a
skip.
"""
import itertools
import os
import subprocess
import sys
from pathlib import Path

SKIPPED = 77
MEBIBYTE = 1 << 20
_numbers = itertools.count()


class NoGroup(Exception):
    """No memory control group can be made here."""


def _own_group():
    """The folder of the process's own memory group and the version of its hierarchy."""
    groups = {}
    for line in Path("/proc/self/cgroup").read_text().splitlines():
        hierarchy, controllers, path = line.split(":", 2)
        if hierarchy == "0":
            groups[2] = path
        elif "memory" in controllers.split(","):
            groups[1] = path
    for line in Path("/proc/self/mountinfo").read_text().splitlines():
        fields = line.split(" ")
        dash = fields.index("-")
        kind, options = fields[dash + 1], fields[dash + 3].split(",")
        version = 2 if kind == "cgroup2" else 1 if kind == "cgroup" and "memory" in options else None
        if version not in groups:
            continue
        mount_root, path = fields[3], groups[version]
        if mount_root != "/" and path != mount_root and not path.startswith(mount_root + "/"):
            continue
        below = path if mount_root == "/" else path[len(mount_root):]
        folder = Path(fields[4] + below.rstrip("/"))
        if version == 1 or "memory" in (folder / "cgroup.subtree_control").read_text().split():
            return folder, version
    raise NoGroup("no memory control group of this process's own that takes children")


class MemoryGroup:
    """A child group with a limit of `limit` bytes, for as long as the `with` block runs."""

    def __init__(self, limit):
        self.limit = limit
        self.folder = None
        self.version = None

    def __enter__(self):
        parent, self.version = _own_group()
        folder = parent / f"vokuna-test-{os.getpid()}-{next(_numbers)}"
        try:
            folder.mkdir()
        except OSError as error:
            raise NoGroup(f"cannot make a group beneath {parent}: {error.strerror}") from error
        self.folder = folder
        try:
            if self.version == 1:
                (folder / "memory.limit_in_bytes").write_text(str(self.limit))
                swap = folder / "memory.memsw.limit_in_bytes"
                if swap.exists():
                    swap.write_text(str(self.limit))
            else:
                (folder / "memory.max").write_text(str(self.limit))
                (folder / "memory.swap.max").write_text("0")
        except OSError:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *_):
        if self.folder:
            self.folder.rmdir()
            self.folder = None

    def enter(self):
        """Moves the calling process into the group: for a child between its fork and its exec."""
        (self.folder / "cgroup.procs").write_text(str(os.getpid()))

    def kernel_kills(self):
        """How many processes of the group the kernel has killed for memory."""
        events = self.folder / ("memory.oom_control" if self.version == 1 else "memory.events")
        for line in events.read_text().splitlines():
            name, _, count = line.partition(" ")
            if name == "oom_kill":
                return int(count)
        return 0

    def peak(self):
        """The most that the group has held, or None where the kernel does not tell."""
        path = self.folder / ("memory.max_usage_in_bytes" if self.version == 1 else "memory.peak")
        return int(path.read_text()) if path.exists() else None


def run(command, mebibytes, **options):
    """Runs the command in a group of its own and returns its status, the kernel's kills and the group's peak."""
    with MemoryGroup(mebibytes * MEBIBYTE) as group:
        status = subprocess.run(command, preexec_fn=group.enter, **options).returncode
        return status, group.kernel_kills(), group.peak()


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    try:
        status, kills, peak = run(sys.argv[2:], int(sys.argv[1]))
    except NoGroup as reason:
        print(f"SKIPPED: {reason}")
        sys.exit(SKIPPED)
    shown = f", at most {peak // MEBIBYTE} MiB" if peak is not None else ""
    if kills:
        print(f"killed by the kernel for memory ({kills} in the group{shown})")
        sys.exit(1)
    print(f"ended with status {status} in a group of {sys.argv[1]} MiB{shown}")
    sys.exit(status)


if __name__ == "__main__":
    main()
