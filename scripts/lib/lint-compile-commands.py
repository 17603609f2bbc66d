#!/usr/bin/env python3
"""The compile commands that scripts/lint hands to clang-tidy.

Usage: lint-compile-commands.py GXX_INCLUDE OUT_DIR, run from the checkout's top.
Reads build/host/compile_commands.json and build/win64/compile_commands.json and writes
OUT_DIR/host/compile_commands.json (the portable C and C++ files of ours) and
OUT_DIR/win64/compile_commands.json (the Win32 files of ours that the host build does
not compile, rewritten for clang++ with the MinGW target and GXX_INCLUDE's headers).
Resource scripts go to windres, not clang, and are left out.
"""
import json, os, sys, shlex

gxx, out = sys.argv[1], sys.argv[2]
root = os.getcwd()
mine = ('platform/', 'widget/', 'uninstaller/', 'schedule/', 'tests/', 'bench/', 'tools/')
def load(preset):
    with open(f'build/{preset}/compile_commands.json') as f:
        return [e for e in json.load(f) if os.path.relpath(e['file'], root).startswith(mine)
                and e['file'].endswith(('.cpp', '.c'))]  # resource scripts go to windres, not clang
host = load('host')
host_files = {e['file'] for e in host}
win = [e for e in load('win64') if e['file'] not in host_files]
extra = ['--target=x86_64-w64-windows-gnu', '-isystem', gxx, '-isystem', gxx + '/x86_64-w64-mingw32',
         '-isystem', gxx + '/backward']
for e in win:
    args = e['arguments'] if 'arguments' in e else shlex.split(e['command'])
    e['arguments'] = ['clang++'] + extra + [a for a in args[1:]]
    e.pop('command', None)
json.dump(host, open(f'{out}/host/compile_commands.json', 'w'), indent=1)
json.dump(win, open(f'{out}/win64/compile_commands.json', 'w'), indent=1)
print(f'lint: {len(host)} portable and {len(win)} Win32 files')
