#!/usr/bin/env python3
"""What Windows and a reviewer's tools read of Tallbrio.exe's hardening, from the file itself.

The PE header: ASLR (DYNAMIC_BASE, with the relocations it needs kept: a .reloc section and
the base-relocation directory), DEP (NX_COMPAT), TERMINAL_SERVER_AWARE, LARGE_ADDRESS_AWARE,
and no link time. The stack cookie: the release program is stripped, so there is no symbol
to look for; what -fstack-protector leaves is code, functions that load one word of
writable data at entry and subtract it again before they return, branching to the failure
when the two differ. The test counts such checks of one address in the disassembly.

Usage: pe_hardening_test.py OBJDUMP TALLBRIO_EXE
"""
import collections
import re
import struct
import subprocess
import sys

IMAGE_FILE_LARGE_ADDRESS_AWARE = 0x0020
DLL_DYNAMIC_BASE = 0x0040
DLL_NX_COMPAT = 0x0100
DLL_TERMINAL_SERVER_AWARE = 0x8000
SECTION_WRITE = 0x80000000
# GCC guards a few hundred functions of the program; a handful of checks could be anything.
MIN_GUARDED_FUNCTIONS = 20

failures = []


def check(what, ok, detail=""):
    print(("ok    " if ok else "FAIL  ") + what + (f" ({detail})" if detail else ""))
    if not ok:
        failures.append(what)


def main():
    objdump, exe = sys.argv[1], sys.argv[2]
    data = open(exe, "rb").read()
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{exe}: no PE signature")
    sections_count, timestamp = struct.unpack_from("<HI", data, pe + 6)
    optional_size, characteristics = struct.unpack_from("<HH", data, pe + 20)
    optional = pe + 24
    if struct.unpack_from("<H", data, optional)[0] != 0x10B:
        sys.exit(f"{exe}: not a 32-bit PE image")
    image_base = struct.unpack_from("<I", data, optional + 28)[0]
    dll_characteristics = struct.unpack_from("<H", data, optional + 70)[0]
    # The data directories follow the 96 bytes of PE32 fields; the fifth is the relocations.
    directories = struct.unpack_from("<I", data, optional + 92)[0]
    relocations_rva, relocations_size = (struct.unpack_from("<II", data, optional + 96 + 5 * 8)
                                         if directories > 5 else (0, 0))
    sections = []
    for i in range(sections_count):
        at = optional + optional_size + 40 * i
        name = data[at:at + 8].rstrip(b"\0").decode("ascii", "replace")
        virtual_size, rva = struct.unpack_from("<II", data, at + 8)
        flags = struct.unpack_from("<I", data, at + 36)[0]
        sections.append((name, rva, virtual_size, flags))

    for name, bit in (("DYNAMIC_BASE (ASLR)", DLL_DYNAMIC_BASE), ("NX_COMPAT (DEP)", DLL_NX_COMPAT),
                      ("TERMINAL_SERVER_AWARE", DLL_TERMINAL_SERVER_AWARE)):
        check(name, dll_characteristics & bit != 0, f"DllCharacteristics 0x{dll_characteristics:04x}")
    check("LARGE_ADDRESS_AWARE", characteristics & IMAGE_FILE_LARGE_ADDRESS_AWARE != 0,
          f"Characteristics 0x{characteristics:04x}")
    check("a .reloc section", any(s[0] == ".reloc" and s[2] > 0 for s in sections))
    check("the base-relocation directory", relocations_rva != 0 and relocations_size > 0,
          f"{relocations_size} bytes")
    check("no link time in the header", timestamp == 0, f"0x{timestamp:08x}")

    writable = [(image_base + rva, image_base + rva + size)
                for _, rva, size, flags in sections if flags & SECTION_WRITE]
    listing = subprocess.run([objdump, "-d", "--no-show-raw-insn", exe], check=True,
                             capture_output=True, text=True).stdout.splitlines()
    instruction = re.compile(r"^\s*[0-9a-f]+:\s+(\S+)\s*(\S*)")
    loads = collections.Counter()
    checks = collections.Counter()
    previous = None
    for line in listing:
        match = instruction.match(line)
        if not match:
            continue
        mnemonic, operands = match.groups()
        absolute = re.fullmatch(r"0x([0-9a-f]+),%e[a-ds][xi]", operands)
        if previous and mnemonic == "jne":
            checks[previous] += 1
        previous = None
        if absolute:
            address = int(absolute.group(1), 16)
            if any(low <= address < high for low, high in writable):
                if mnemonic == "mov":
                    loads[address] += 1
                elif mnemonic in ("sub", "xor"):
                    previous = address
    guard, guarded = max(((a, min(n, loads[a])) for a, n in checks.items()),
                         key=lambda pair: pair[1], default=(0, 0))
    check("a stack cookie checked in the program's functions", guarded >= MIN_GUARDED_FUNCTIONS,
          f"{guarded} checks of 0x{guard:08x}, at least {MIN_GUARDED_FUNCTIONS} wanted")

    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
