# The layer check itself: on a copy of src/ with one include planted that
# points up, it must fail and name the file and line.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -DFILE=<file under src/>
#         -DINCLUDE=<header to plant> -DHIGHER=<the header's layer> -P planted_include_is_refused.cmake
foreach(name SOURCE WORK FILE INCLUDE HIGHER)
  if(NOT DEFINED ${name})
    message(FATAL_ERROR "planted_include_is_refused.cmake needs -D${name}=...")
  endif()
endforeach()
string(REGEX REPLACE "/.*" "" lower ${FILE})
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/src DESTINATION ${WORK})
file(READ ${WORK}/src/${FILE} original)
file(WRITE ${WORK}/src/${FILE} "// planted\n#include \"${INCLUDE}\"\n${original}")
execute_process(COMMAND ${SOURCE}/scripts/check-layers.sh ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree in which ${lower} includes ${HIGHER}:\n${output}${errors}")
endif()
string(FIND "${output}" "src/${FILE}:2: ${lower} includes \"${INCLUDE}\" from the higher layer ${HIGHER}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the layer check failed without naming the planted include:\n${output}${errors}")
endif()
message(STATUS "refused as it should be:\n${output}")
