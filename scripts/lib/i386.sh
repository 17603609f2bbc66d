# Sourced by the scripts: whether this machine's kernel runs 32-bit x86 programs, which
# Wine's 32-bit loader (and so the win32 build) needs. A 64-bit kernel may lack the
# support or have it switched off (ia32_emulation=off), so the answer comes from running
# one: a 96-byte static i386 program that only exits with status 42.
kernel_runs_i386() {
  local probe status=0
  probe=$(mktemp "${TMPDIR:-/tmp}/i386-probe.XXXXXX") || return 1
  {
    # ELF header: 32-bit, little-endian, an executable for i386 entered at 0x08048054
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00'
    printf '\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00'
    printf '\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x28\x00\x00\x00\x00\x00'
    # one loadable, executable segment: the whole file at 0x08048000
    printf '\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08'
    printf '\x60\x00\x00\x00\x60\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00'
    # mov ebx, 42; mov eax, 1 (exit); int 0x80
    printf '\xbb\x2a\x00\x00\x00\xb8\x01\x00\x00\x00\xcd\x80'
  } >"$probe"
  chmod +x "$probe"
  "$probe" </dev/null >/dev/null 2>&1 || status=$?
  rm -f "$probe"
  [[ $status -eq 42 ]]
}
