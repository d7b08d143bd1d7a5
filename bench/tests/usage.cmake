# Runs every benchmark with --help, which must print its usage and exit 0 at once, and with an
# option no benchmark takes, which must be refused with the usage and a non-zero exit; neither
# may start the measurement. "At once" is a minute: on a loaded machine starting a program
# linked to the engine and Qt takes seconds, and a measurement takes far longer.
string(REPLACE "|" ";" PROGRAMS "${PROGRAMS}")
foreach(program IN LISTS PROGRAMS)
  get_filename_component(name ${program} NAME)
  execute_process(COMMAND ${program} --help RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT status EQUAL 0)
    message(SEND_ERROR "${name} --help: exit ${status}\n${err}")
  elseif(NOT out MATCHES "^Usage: ${name}" OR NOT out MATCHES "--help")
    message(SEND_ERROR "${name} --help printed no usage:\n${out}")
  endif()
  execute_process(COMMAND ${program} --no-such-option RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(status EQUAL 0 OR NOT status MATCHES "^[0-9]+$")
    message(SEND_ERROR "${name} --no-such-option: not refused (${status})")
  elseif(NOT err MATCHES "unknown option --no-such-option" OR NOT err MATCHES "Usage: ${name}")
    message(SEND_ERROR "${name} --no-such-option: no reason and usage on stderr:\n${err}")
  endif()
endforeach()
list(LENGTH PROGRAMS count)
message(STATUS "${count} benchmarks answer --help and refuse an unknown option")
