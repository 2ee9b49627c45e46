# The release of this build, unpacked and played (release_play.sh): one test,
# release.play, labelled "release". It needs the zip that the build's release
# script writes (build/quarrytop-<NAME>.zip in the source folder), so the
# test command runs it after that script (ctest -L release) and leaves it
# out before (-LE release); without the zip it is skipped.
#
#   quarrytop_release_play_test(NAME ENVIRONMENT...)
function(quarrytop_release_play_test name)
  add_test(NAME release.play
    COMMAND ${PROJECT_SOURCE_DIR}/tests/packaging/release_play.sh
      ${PROJECT_SOURCE_DIR}/build/quarrytop-${name}.zip ${CMAKE_CURRENT_BINARY_DIR}/release-play)
  set_tests_properties(release.play PROPERTIES
    LABELS release SKIP_RETURN_CODE 77 RESOURCE_LOCK quarrytop_game TIMEOUT 1500
    ENVIRONMENT "${ARGN}")
endfunction()
