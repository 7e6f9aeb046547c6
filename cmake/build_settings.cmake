# Settings of the build: identifiers and endpoints that must never be literals in code.
# Each is a cache variable, written into the generated header qv_build_settings.h.
set(QV_AD_UNIT_ID "" CACHE STRING "Interstitial advert unit identifier")

# The dedicated host mode's access code (five digits); empty, the default, switches the mode off.
set(QV_HOST_ACCESS_CODE "" CACHE STRING "Dedicated host mode access code (empty: mode off)")

# The official game servers the server list joins: a host name on port 8303, an address on 8304.
set(QV_OFFICIAL_SERVER_HOST "127.0.0.1" CACHE STRING "Official game server host name (port 8303)")
set(QV_SECOND_SERVER_ADDRESS "127.0.0.1" CACHE STRING "Second official game server address (port 8304)")

# Achievement identifiers of the achievement service; empty: recorded locally under their names.
set(QV_ACH_FIRST_WIN "" CACHE STRING "Achievement identifier: first win")
set(QV_ACH_WINS_A "" CACHE STRING "Achievement identifier: incremental wins, first tier")
set(QV_ACH_WINS_B "" CACHE STRING "Achievement identifier: incremental wins, second tier")
set(QV_ACH_WINS_C "" CACHE STRING "Achievement identifier: incremental wins, third tier")
set(QV_ACH_LOSSES "" CACHE STRING "Achievement identifier: incremental losses")
set(QV_ACH_MONEY_5000 "" CACHE STRING "Achievement identifier: 5000 money")
set(QV_ACH_MONEY_10000 "" CACHE STRING "Achievement identifier: 10000 money")

configure_file(${CMAKE_SOURCE_DIR}/cmake/qv_build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/qv_build_settings.h @ONLY)

# Sprite and sound names as constants, from the manifests (re-run when either changes).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
foreach(asset IN ITEMS "sprites;qv_sprite_ids.h;qv::spr;SpriteId" "sounds;qv_sound_ids.h;qv::snd;SoundId")
  list(GET asset 0 manifest)
  list(GET asset 1 header)
  list(GET asset 2 space)
  list(GET asset 3 type)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${CMAKE_SOURCE_DIR}/data/${manifest}.tsv ${CMAKE_SOURCE_DIR}/tools/codegen/asset_ids.py)
  execute_process(COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/codegen/asset_ids.py
                          ${CMAKE_SOURCE_DIR}/data/${manifest}.tsv
                          ${CMAKE_BINARY_DIR}/generated/${header} ${space} ${type}
                  RESULT_VARIABLE asset_ids_result)
  if(NOT asset_ids_result EQUAL 0)
    message(FATAL_ERROR "could not write ${header} from data/${manifest}.tsv")
  endif()
endforeach()
