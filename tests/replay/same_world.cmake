# The same world on every build: each replay scenario over the game's own
# data (the repository's tex/ and mdl/) prints, from this build's
# quarrytop-replay, exactly what the Linux build's prints. A cross build is
# given the Linux build's tool as QUARRYTOP_REFERENCE_REPLAY (scripts/test.sh
# does); the Linux build is the reference itself and sets none. Both outputs
# are kept under same-world/ in the including folder's build folder.
#
# Included by tests/replay/CMakeLists.txt (native and Windows builds) and
# tests/web/CMakeLists.txt (the browser build's tool under node, which
# takes its script and data as arguments).
set(QUARRYTOP_REFERENCE_REPLAY "" CACHE FILEPATH
  "The Linux build's quarrytop-replay, whose output this build's must equal over the game's data")
if(QUARRYTOP_REFERENCE_REPLAY)
  string(REPLACE ";" "|" same_world_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set(same_world_by_arguments)
  if(EMSCRIPTEN)
    set(same_world_by_arguments -DBY_ARGUMENTS=ON)
  endif()
  file(GLOB same_world_scenarios CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/replay/scenarios/*.txt)
  foreach(script IN LISTS same_world_scenarios)
    get_filename_component(name ${script} NAME_WE)
    add_test(NAME replay.same_world.${name}
      COMMAND ${CMAKE_COMMAND} -DTOOL=$<TARGET_FILE:quarrytop-replay> "-DEMULATOR=${same_world_emulator}"
        -DREFERENCE=${QUARRYTOP_REFERENCE_REPLAY} ${same_world_by_arguments}
        -DDATA=${PROJECT_SOURCE_DIR} -DSCRIPT=${script}
        -DEXPECTED=${CMAKE_CURRENT_BINARY_DIR}/same-world/${name}.reference.out
        -DACTUAL=${CMAKE_CURRENT_BINARY_DIR}/same-world/${name}.out
        -P ${PROJECT_SOURCE_DIR}/tests/replay/run_scenario.cmake)
  endforeach()
endif()
