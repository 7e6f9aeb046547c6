# Settings of the build: identifiers and endpoints that must never be literals in code.
# Each is a cache variable, written into the generated header qv_build_settings.h.
set(QV_AD_UNIT_ID "" CACHE STRING "Interstitial advert unit identifier")
configure_file(${CMAKE_SOURCE_DIR}/cmake/qv_build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/qv_build_settings.h @ONLY)
