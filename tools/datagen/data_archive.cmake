# The build rule of data.sdd (target data_archive, part of ALL):
#   1. scripts/maps copies the bodies' maps (maps.txt) from the machine's
#      cache into build/datagen/textures/, deriving them there first from
#      Debian's planetarium data packages when the cache lacks them; the
#      generators write meshes/, the other textures/ (the sign pictures draw
#      on the maps) and music.ogg under build/datagen/, one command per
#      picture so that pictures are painted in parallel;
#   2. stage_archive.cmake assembles build/data-stage/ from every file under
#      data/ except data/generate/ plus the generated files, and packs it
#      with `sdd pack` into build/data/data.sdd.
# Maps are checked against the cache at every build and rewritten when they
# changed (maps.txt, scripts/maps, the deriving code or a map package did);
# pictures are remade when the generator, pictures.txt or
# meshes.txt changes (rendered views show meshes), views also when the maps
# change, meshes when vt_meshgen or meshes.txt changes; the archive is repacked when any of those or any file under data/
# changes, appears or goes. Picture names may hold folders (sign/earth.jpg);
# the generator makes them.

set(VT_DATA_DIR ${PROJECT_SOURCE_DIR}/data)
set(VT_RECIPE_DIR ${VT_DATA_DIR}/generate)
set(VT_GENERATED_DIR ${PROJECT_BINARY_DIR}/datagen)
set(VT_STAGE_DIR ${PROJECT_BINARY_DIR}/data-stage)
set(VT_ARCHIVE ${PROJECT_BINARY_DIR}/data/data.sdd)

# The cache of derived maps, fixed when the tree is configured: a build run
# with another HOME (debhelper gives its builds one of their own) still uses
# the machine's cache when VANTOREL_CACHE names it.
if(NOT "$ENV{VANTOREL_CACHE}" STREQUAL "")
  set(cache_default "$ENV{VANTOREL_CACHE}")
elseif(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
  set(cache_default "$ENV{XDG_CACHE_HOME}/vantorel")
else()
  set(cache_default "$ENV{HOME}/.cache/vantorel")
endif()
set(VANTOREL_CACHE "${cache_default}" CACHE PATH "Cache of what is made once per machine (the derived maps)")

# The names of the recipes in a recipe file: the first word of every line
# that is neither blank nor a comment; with KINDS (a regular expression of
# kind names, the recipe's second word), only the recipes of those kinds.
function(vt_recipe_names recipe_file out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipe_file})
  set(pattern "^[ \t]*([^ \t#][^ \t]*)")
  if(ARGC GREATER 2)
    set(pattern "${pattern}[ \t]+(${ARGV2})([ \t]|$)")
  endif()
  file(STRINGS ${recipe_file} lines)
  set(names "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      list(APPEND names ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(${out_var} ${names} PARENT_SCOPE)
endfunction()

set(generated_files "")    # absolute paths, for dependencies
set(generated_entries "")  # paths inside the archive

vt_recipe_names(${VT_RECIPE_DIR}/meshes.txt mesh_names)
set(mesh_outputs "")
foreach(name IN LISTS mesh_names)
  list(APPEND mesh_outputs ${VT_GENERATED_DIR}/meshes/${name})
  list(APPEND generated_entries meshes/${name})
endforeach()
add_custom_command(OUTPUT ${mesh_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_GENERATED_DIR}/meshes
  COMMAND vt_meshgen ${VT_RECIPE_DIR}/meshes.txt ${VT_GENERATED_DIR}/meshes
  DEPENDS vt_meshgen ${VT_RECIPE_DIR}/meshes.txt
  COMMENT "Generating meshes"
  VERBATIM)
list(APPEND generated_files ${mesh_outputs})

vt_recipe_names(${VT_RECIPE_DIR}/maps.txt map_names)
set(map_outputs "")
foreach(name IN LISTS map_names)
  list(APPEND map_outputs ${VT_GENERATED_DIR}/textures/${name})
  list(APPEND generated_entries textures/${name})
endforeach()
# Run at every build (a warm cache answers in a fraction of a second), so
# that an upgraded map package or a change to the deriving code is noticed;
# scripts/maps rewrites only the maps that changed, so the views drawn on
# them and the archive are remade only then.
add_custom_target(vt_maps_from_cache
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_GENERATED_DIR}/textures
  COMMAND ${CMAKE_COMMAND} -E env VANTOREL_CACHE=${VANTOREL_CACHE}
    ${PROJECT_SOURCE_DIR}/scripts/maps $<TARGET_FILE:vt_mapgen> ${VT_GENERATED_DIR}/textures ${VT_MAP_CODE}
  BYPRODUCTS ${map_outputs}
  DEPENDS vt_mapgen
  COMMENT "Taking the bodies' maps from the cache"
  VERBATIM)
list(APPEND generated_files ${map_outputs})

vt_recipe_names(${VT_RECIPE_DIR}/pictures.txt picture_names)
# The views: the kinds that draw on other pictures (picture_recipes.h), and
# so on the maps.
vt_recipe_names(${VT_RECIPE_DIR}/pictures.txt view_names "globe|star|asteroids|orrery")
foreach(name IN LISTS picture_names)
  set(output ${VT_GENERATED_DIR}/textures/${name})
  set(maps_drawn_on "")
  if(name IN_LIST view_names)
    set(maps_drawn_on ${map_outputs})
  endif()
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_GENERATED_DIR}/textures
    COMMAND vt_picturegen ${VT_RECIPE_DIR}/pictures.txt ${VT_GENERATED_DIR}/textures ${name}
    DEPENDS vt_picturegen ${VT_RECIPE_DIR}/pictures.txt ${VT_RECIPE_DIR}/meshes.txt ${maps_drawn_on}
    COMMENT "Painting textures/${name}"
    VERBATIM)
  list(APPEND generated_files ${output})
  list(APPEND generated_entries textures/${name})
endforeach()

# The music track, composed by vt_musicgen (tools/musicgen).
set(music_output ${VT_GENERATED_DIR}/music.ogg)
add_custom_command(OUTPUT ${music_output}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${VT_GENERATED_DIR}
  COMMAND vt_musicgen ${music_output}
  DEPENDS vt_musicgen
  COMMENT "Composing music.ogg"
  VERBATIM)
list(APPEND generated_files ${music_output})
list(APPEND generated_entries music.ogg)

# The star list, from the star catalogue of a Debian package.
include(${PROJECT_SOURCE_DIR}/tools/starlist/star_list.cmake)

# The archive's own text entries: every file under data/ but the recipes.
file(GLOB_RECURSE all_data_files CONFIGURE_DEPENDS ${VT_DATA_DIR}/*)
set(data_files "")
foreach(file IN LISTS all_data_files)
  string(FIND ${file} ${VT_RECIPE_DIR}/ recipe_position)
  if(NOT recipe_position EQUAL 0)
    list(APPEND data_files ${file})
  endif()
endforeach()
list(SORT data_files)
# The manifest names every entry; it changes (and so forces a repack)
# whenever a file is added or removed, which dependencies alone would not
# notice. The stage script copies exactly the generated entries it lists.
set(manifest_lines ${generated_entries})
foreach(file IN LISTS data_files)
  file(RELATIVE_PATH entry ${VT_DATA_DIR} ${file})
  list(APPEND manifest_lines "data ${entry}")
endforeach()
list(JOIN manifest_lines "\n" manifest_text)
set(manifest_file ${VT_GENERATED_DIR}/archive-manifest.txt)
set(old_manifest "")
if(EXISTS ${manifest_file})
  file(READ ${manifest_file} old_manifest)
endif()
if(NOT old_manifest STREQUAL "${manifest_text}\n")
  file(WRITE ${manifest_file} "${manifest_text}\n")
endif()

add_custom_command(OUTPUT ${VT_ARCHIVE}
  COMMAND ${CMAKE_COMMAND}
    -DDATA_DIR=${VT_DATA_DIR} -DGENERATED_DIR=${VT_GENERATED_DIR} -DSTAGE_DIR=${VT_STAGE_DIR}
    -DARCHIVE=${VT_ARCHIVE} -DSDD=$<TARGET_FILE:sdd> -DMANIFEST=${manifest_file}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/stage_archive.cmake
  DEPENDS sdd ${data_files} ${generated_files} ${manifest_file}
    ${CMAKE_CURRENT_SOURCE_DIR}/stage_archive.cmake
  COMMENT "Packing data/data.sdd"
  VERBATIM)
add_custom_target(data_archive ALL DEPENDS ${VT_ARCHIVE})
add_dependencies(data_archive vt_maps_from_cache)
