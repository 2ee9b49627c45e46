# The layer check on the culling layer: on a copy of src/ in which the world
# includes a header of the culling layer above it, it must fail and name the
# file and line. The world keeps what the simulation needs; the culling layer
# reads it, never the other way round.
#   cmake -DSOURCE=<repository> -DWORK=<scratch folder> -P world_include_into_cull_is_refused.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/src DESTINATION ${WORK})
file(READ ${WORK}/src/world/terrain_mesh.cpp original)
file(WRITE ${WORK}/src/world/terrain_mesh.cpp "// planted\n#include \"cull/terrain_blocks.h\"\n${original}")
execute_process(COMMAND ${SOURCE}/scripts/check-layers.sh ${WORK}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "the layer check passed a tree in which world includes cull:\n${output}${errors}")
endif()
if(NOT output MATCHES "src/world/terrain_mesh.cpp:2: world includes \"cull/terrain_blocks.h\" from the higher layer cull")
  message(FATAL_ERROR "the layer check failed without naming the planted include:\n${output}${errors}")
endif()
message(STATUS "refused as it should be:\n${output}")
