#!/usr/bin/env python3
"""Builds Tallbrio-VERSION-win32.msi from Tallbrio.wxs with wixl, the same bytes every time.

wixl takes a new product and package code at every build, writes the time of the build into
the summary information and the staged files' times into the cabinet. Here the codes are
name-based UUIDs of the version and the content, so that each version (and each different
build of one) still replaces the one installed before it; the staged files carry the source
date, and the summary's times are set to it afterwards. msibuild then adds what wixl's subset
of the WiX language cannot say.

Usage: make_msi.py OUTPUT STAGE_DIR VERSION SOURCE_DATE_EPOCH WIXL MSIBUILD TALLBRIO_EXE FILE...
(FILE: the other sources staged beside the program, the .wxs among them)
"""
import datetime
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import uuid

import olefile

# A namespace of the project's own for its name-based codes; the upgrade code in the .wxs
# stays fixed for ever, these follow the version and the content.
NAMESPACE = uuid.UUID("5f0c4e0a-8d1b-4f3e-9a57-2c6b1e9d7a41")
# Each component is installed in one context only: for the user unless ALLUSERS is set. Both
# conditions hold when removing, since Wine's msiexec leaves a component whose condition
# fails then, and ALLUSERS is not given to an uninstall.
FIXUPS = [
    "UPDATE `Component` SET `Condition` = 'NOT ALLUSERS OR REMOVE' WHERE `Component` = 'UserProgram'",
    "UPDATE `Component` SET `Condition` = 'ALLUSERS OR REMOVE' WHERE `Component` = 'MachineProgram'",
]
# The summary information's property ids: the package code, creation and last-saved times.
PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM = 9, 12, 13
VT_LPSTR, VT_FILETIME = 30, 64


def filetime(epoch):
    """Windows' FILETIME: 100 ns steps since 1601."""
    return (epoch + 11644473600) * 10_000_000


def set_summary(msi, epoch, package_code):
    """Overwrites the times and the package code in place: the stream keeps its size."""
    ole = olefile.OleFileIO(msi, write_mode=True)
    stream = "\x05SummaryInformation"
    data = bytearray(ole.openstream(stream).read())
    # A property set stream: a header, one section (offset at 44), its properties.
    section = struct.unpack_from("<I", data, 44)[0]
    count = struct.unpack_from("<I", data, section + 4)[0]
    seen = set()
    for i in range(count):
        pid, offset = struct.unpack_from("<II", data, section + 8 + 8 * i)
        at = section + offset
        kind = struct.unpack_from("<I", data, at)[0]
        if pid in (PID_CREATE_DTM, PID_LASTSAVE_DTM) and kind == VT_FILETIME:
            struct.pack_into("<Q", data, at + 4, filetime(epoch))
            seen.add(pid)
        elif pid == PID_REVNUMBER and kind == VT_LPSTR:
            length = struct.unpack_from("<I", data, at + 4)[0]
            text = ("{%s}" % str(package_code).upper()).encode("ascii") + b"\0"
            if length != len(text):
                sys.exit(f"make_msi: a package code of {length} bytes in {msi}")
            data[at + 8:at + 8 + length] = text
            seen.add(pid)
    if seen != {PID_REVNUMBER, PID_CREATE_DTM, PID_LASTSAVE_DTM}:
        sys.exit(f"make_msi: {msi}'s summary lacks a time or the package code")
    ole.write_stream(stream, bytes(data))
    ole.close()


def main():
    output, stage, version, epoch, wixl, msibuild, exe, *others = sys.argv[1:]
    epoch = int(epoch)
    shutil.rmtree(stage, ignore_errors=True)
    os.makedirs(stage)
    content = hashlib.sha256(version.encode())
    for source in [exe, *others]:
        target = os.path.join(stage, os.path.basename(source))
        shutil.copyfile(source, target)
        # The cabinet holds each file's time; the mode is not kept, but make it one anyway.
        os.chmod(target, 0o644)
        os.utime(target, (epoch, epoch))
        with open(source, "rb") as f:
            content.update(os.path.basename(source).encode() + b"\0" + f.read())
    with open(exe, "rb") as f:
        product = uuid.uuid5(NAMESPACE, f"product {version} {hashlib.sha256(f.read()).hexdigest()}")
    package = uuid.uuid5(NAMESPACE, f"package {content.hexdigest()}")
    msi = os.path.join(stage, "Tallbrio.msi")
    # The cabinet's DOS times are local times.
    env = dict(os.environ, TZ="UTC", SOURCE_DATE_EPOCH=str(epoch))
    subprocess.run([wixl, "-D", f"Version={version}", "-D", f"ProductCode={product}",
                    "-o", msi, "Tallbrio.wxs"], cwd=stage, env=env, check=True)
    queries = [arg for query in FIXUPS for arg in ("-q", query)]
    subprocess.run([msibuild, msi, *queries], cwd=stage, env=env, check=True)
    set_summary(msi, epoch, package)
    shutil.copyfile(msi, output)


if __name__ == "__main__":
    main()
