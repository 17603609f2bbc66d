# Authenticode signatures for the release's programs and setups, with osslsigncode, when
# the environment names a certificate; sourced by scripts/release and its test.
#   DAYGLASS_SIGN_PFX       a PKCS#12 file with the certificate and its private key, or
#   DAYGLASS_SIGN_CERT      the certificate (PEM or DER) and
#   DAYGLASS_SIGN_KEY       its private key;
#   DAYGLASS_SIGN_PASSWORD  the PFX's or the key's password, when it has one: handed to
#                           osslsigncode on its standard input, never on a command line;
#   DAYGLASS_SIGN_TIMESTAMP an RFC 3161 time-stamp server's URL, optional (a stamp makes
#                           each signed release differ from the last).
# Without DAYGLASS_SIGN_PFX or DAYGLASS_SIGN_CERT nothing is signed. The signing time is
# SOURCE_DATE_EPOCH when it is set, so that the same commit signs to the same bytes.

# signing_requested: true when the environment names a certificate.
signing_requested() { [[ -n ${DAYGLASS_SIGN_PFX:-} || -n ${DAYGLASS_SIGN_CERT:-} ]]; }

# sign_file FILE: signs FILE in place (sha256), or fails with osslsigncode's reason.
sign_file() {
  local file=$1 signed="$1.signing"
  local args=(sign -h sha256 -n Dayglass)
  if [[ -n ${DAYGLASS_SIGN_PFX:-} ]]; then
    args+=(-pkcs12 "$DAYGLASS_SIGN_PFX")
  elif [[ -n ${DAYGLASS_SIGN_CERT:-} && -n ${DAYGLASS_SIGN_KEY:-} ]]; then
    args+=(-certs "$DAYGLASS_SIGN_CERT" -key "$DAYGLASS_SIGN_KEY")
  else
    echo "sign: DAYGLASS_SIGN_CERT needs DAYGLASS_SIGN_KEY beside it" >&2
    return 1
  fi
  [[ -n ${DAYGLASS_SIGN_PASSWORD:-} ]] && args+=(-readpass -)
  [[ -n ${SOURCE_DATE_EPOCH:-} ]] && args+=(-time "$SOURCE_DATE_EPOCH")
  [[ -n ${DAYGLASS_SIGN_TIMESTAMP:-} ]] && args+=(-ts "$DAYGLASS_SIGN_TIMESTAMP")
  rm -f "$signed"
  if ! printf '%s' "${DAYGLASS_SIGN_PASSWORD:-}" | osslsigncode "${args[@]}" -in "$file" -out "$signed" >"$signed.log" 2>&1; then
    echo "sign: $file could not be signed:" >&2
    sed 's/^/  /' "$signed.log" >&2
    rm -f "$signed" "$signed.log"
    return 1
  fi
  rm -f "$signed.log"
  touch -r "$file" "$signed"
  mv -f "$signed" "$file"
}
