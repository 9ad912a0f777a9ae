# The build rule of stars.dat, the star list entry of the data archive
# (included by tools/datagen/data_archive.cmake): vt_starlist takes the
# stars to magnitude 6.5 from the two brightest catalogue files of Debian's
# stellarium-data package (Hipparcos; to magnitude 6 and 7.5).
set(VT_STAR_CATALOGUE_DIR /usr/share/stellarium/stars/default)
set(VT_STAR_CATALOGUES ${VT_STAR_CATALOGUE_DIR}/stars_0_0v0_8.cat ${VT_STAR_CATALOGUE_DIR}/stars_1_0v0_8.cat)
set(VT_FAINTEST_STAR 6.5)
foreach(catalogue IN LISTS VT_STAR_CATALOGUES)
  if(NOT EXISTS ${catalogue})
    message(FATAL_ERROR "The star catalogue ${catalogue} is missing: it comes with the "
      "Debian package stellarium-data, which scripts/deps installs. Run scripts/deps.")
  endif()
endforeach()

set(star_list_output ${VT_GENERATED_DIR}/stars.dat)
add_custom_command(OUTPUT ${star_list_output}
  COMMAND vt_starlist ${star_list_output} ${VT_FAINTEST_STAR} ${VT_STAR_CATALOGUES}
  DEPENDS vt_starlist ${VT_STAR_CATALOGUES}
  COMMENT "Listing the stars (stars.dat)"
  VERBATIM)
list(APPEND generated_files ${star_list_output})
list(APPEND generated_entries stars.dat)
