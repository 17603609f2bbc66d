#!/usr/bin/env python3
"""Names of ours that a Windows header turns into another name.

Usage: lint-aw-names.py [--headers=DIR] FOLDER...
No name of ours may be one that the MinGW headers (DIR, /usr/share/mingw-w64/include
unless given) define as a macro for a pair of A and W functions (CreateFile, DeleteFile,
GetMessage, ...): in a file that includes them it would silently become another name
(CreateFileW) than in one that does not. An enumerator, a type, or a function, member or
variable declared or qualified by a class or namespace of ours, in a .h, .cpp or .c file
under FOLDER, is printed as FILE:LINE; the exit code is then 1.
"""
import os, re, sys

headers = '/usr/share/mingw-w64/include'
if sys.argv[1:2] and sys.argv[1].startswith('--headers='):
    headers = sys.argv.pop(1).split('=', 1)[1]
if not os.path.isdir(headers):
    sys.exit(print(f'lint: no {headers}: the names of the A and W macros were not checked'))
aw = re.compile(r'^\s*#\s*define\s+(\w+)\s+(?:__MINGW_NAME_U?AW(?:_EXT)?\(\s*(\w+)\s*\)|(\w+)[AW]\b)', re.M)
macros = set()
for folder, _, files in os.walk(headers):
    for name in files:
        for m in aw.finditer(open(os.path.join(folder, name), encoding='latin-1').read()):
            if m.group(1) in (m.group(2), m.group(3)):
                macros.add(m.group(1))
not_types = {'return', 'case', 'else', 'do', 'new', 'delete', 'throw', 'co_return', 'co_await', 'co_yield',
             'goto', 'sizeof', 'not', 'and', 'or', 'if', 'while', 'for', 'switch'}
# Comments, strings and characters, blanked with their line breaks kept.
literals = re.compile(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|' + r"'(?:\\.|[^'\\\n])*'", re.S)
found = []
for top in sys.argv[1:]:
    for folder, _, files in sorted(os.walk(top)):
        for name in sorted(files):
            if not name.endswith(('.h', '.cpp', '.c')):
                continue
            path = os.path.join(folder, name)
            text = literals.sub(lambda m: re.sub(r'[^\n]', ' ', m.group(0)),
                                open(path, encoding='utf-8', errors='replace').read())
            at = lambda offset: f'{path}:{text.count(chr(10), 0, offset) + 1}'
            for m in re.finditer(r'\benum\b[^;{}]*\{([^}]*)\}', text):
                for item in re.finditer(r'(?:^|,)\s*(\w+)', m.group(1)):
                    if item.group(1) in macros:
                        found.append(f'{at(m.start(1) + item.start(1))}: enumerator {item.group(1)}')
            for m in re.finditer(r'\b\w+\b', text):
                if m.group(0) not in macros:
                    continue
                before, after = text[:m.start()].rstrip(), text[m.end():].lstrip()[:1]
                kind = re.search(r'\b(class|struct|union|enum|using|typedef|namespace)$', before)
                owner = re.search(r'\w::$', before)
                typed = re.search(r'([\w>])\s*[*&]*$', before)
                word = re.search(r'(\w+)\s*[*&]*$', before)
                declared = typed and after and after in '(;{=[,)' and not (word and word.group(1) in not_types)
                if kind or owner or declared:
                    found.append(f'{at(m.start())}: {m.group(0)}')
for line in found:
    print(f'{line}: a Windows header defines this name as a macro for its A and W functions; choose another')
sys.exit(1 if found else 0)
