# Build settings of the login: placeholders by default; a real build sets them (-D...).
set(BAIZE_WEB_LOGIN_URL "https://login.baize.example/mobile" CACHE STRING
    "Base address of the web login (https; plain http only for a loopback host)")
set(BAIZE_GUEST_SALT "baize-placeholder-00" CACHE STRING
    "Guest salt shared with the web-login server: 20 printable characters")
set(BAIZE_GOOGLE_CLIENT_ID
    "000000000000-00000000000000000000000000000000.apps.placeholder.invalid" CACHE STRING
    "OAuth web client id of the Google project")

string(LENGTH "${BAIZE_GUEST_SALT}" baize_salt_length)
if(NOT baize_salt_length EQUAL 20 OR NOT BAIZE_GUEST_SALT MATCHES "^[ -~]+$")
  message(FATAL_ERROR "BAIZE_GUEST_SALT must be 20 printable characters")
endif()
if(NOT BAIZE_WEB_LOGIN_URL MATCHES "^https://[^/?#@ ]+(/[^?# ]*)?$" AND
   NOT BAIZE_WEB_LOGIN_URL MATCHES "^http://(127\\.[0-9.]+|localhost|\\[::1\\])(:[0-9]+)?(/[^?# ]*)?$")
  message(FATAL_ERROR "BAIZE_WEB_LOGIN_URL must be an https address (plain http only for loopback)")
endif()
foreach(value IN ITEMS "${BAIZE_WEB_LOGIN_URL}" "${BAIZE_GUEST_SALT}" "${BAIZE_GOOGLE_CLIENT_ID}")
  string(FIND "${value}" ")baize\"" bad)
  if(NOT bad EQUAL -1)
    message(FATAL_ERROR "a build setting may not hold the text )baize\"")
  endif()
endforeach()

# One generated header; only the files that read a setting include it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/baize/BuildSettings.h @ONLY)
