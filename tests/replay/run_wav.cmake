# Mixes a replay scenario's sound with quarrytop-replay --wav and compares the
# file's SHA-256 with the committed one: the mix is the same, bit for bit, on
# every build.
#
#   cmake -DTOOL=<quarrytop-replay> -DMODELS=<mdl folder> -DSOUNDS=<snd folder>
#         -DWORK=<a folder of its own> -DSCRIPT=<scenario.txt>
#         -DCHECKSUM=<file holding the expected SHA-256>
#         [-DEMULATOR=<launcher; words separated by |>] -P run_wav.cmake
#
# The models and sounds are copied into WORK/mdl/ and WORK/snd/ and the tool
# runs inside WORK with relative paths, so no emulator has to translate one.
# The mix is kept as WORK/<scenario>.wav for anyone who wants to hear it.
string(REPLACE "|" ";" EMULATOR "${EMULATOR}")
foreach(name TOOL MODELS SOUNDS WORK SCRIPT CHECKSUM)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "run_wav.cmake needs -D${name}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(COPY ${MODELS}/ DESTINATION ${WORK}/mdl)
file(COPY ${SOUNDS}/ DESTINATION ${WORK}/snd)
set(DATA ${WORK})
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE ${DATA}/${name}.wav)
execute_process(COMMAND ${EMULATOR} ${TOOL} --wav ${name}.wav
  WORKING_DIRECTORY ${DATA} INPUT_FILE ${SCRIPT}
  OUTPUT_QUIET ERROR_VARIABLE errors RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: the tool ended with status ${status}:\n${errors}")
endif()
if(NOT EXISTS ${DATA}/${name}.wav)
  message(FATAL_ERROR "${SCRIPT}: the tool wrote no ${DATA}/${name}.wav")
endif()

file(SHA256 ${DATA}/${name}.wav actual)
file(READ ${CHECKSUM} expected)
string(STRIP "${expected}" expected)
if(NOT actual STREQUAL expected)
  file(SIZE ${DATA}/${name}.wav size)
  message(FATAL_ERROR "the mix of ${SCRIPT} (${DATA}/${name}.wav, ${size} bytes) has the SHA-256\n"
    "  ${actual}\nnot the committed\n  ${expected}\n(${CHECKSUM})")
endif()
