# The game's icon for the builds that carry it (the Linux window, the Windows
# executable, the browser tab), made at build time from tex/icon.png by
# scripts/game-icon.sh, the same rule the Debian package's icon comes from.
find_program(QUARRYTOP_CONVERT convert REQUIRED)

# quarrytop_game_icon(OUTPUT SIZE...): the icon written to OUTPUT (.png, .ico
# or .rgba), remade when the atlas or the rule changes.
function(quarrytop_game_icon output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/game-icon.sh ${PROJECT_SOURCE_DIR}/tex/icon.png ${output} ${ARGN}
    DEPENDS ${PROJECT_SOURCE_DIR}/tex/icon.png ${PROJECT_SOURCE_DIR}/scripts/game-icon.sh
    COMMENT "The game's icon: ${output}")
endfunction()

# quarrytop_game_icon_source(OUTPUT SIZE VARIABLE): a C++ source defining
# `const unsigned char VARIABLE[]`, SIZE x SIZE RGBA pixels, top row first.
function(quarrytop_game_icon_source output size variable)
  get_filename_component(base ${output} NAME_WE)
  set(raw ${CMAKE_CURRENT_BINARY_DIR}/${base}.rgba)
  quarrytop_game_icon(${raw} ${size})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${raw} -DOUTPUT=${output} -DVARIABLE=${variable}
      -P ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
    DEPENDS ${raw} ${PROJECT_SOURCE_DIR}/cmake/embed_bytes.cmake
    COMMENT "The game's icon as C++: ${output}")
endfunction()
