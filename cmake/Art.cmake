# The art pipeline: SVG sources under content/art/ rendered to PNG with
# librsvg's rsvg-convert and laid out into atlas sheets by hotel_pack.
#
#   content/art/atlases/<atlas>/<sprite>.svg   one sprite each; the SVG's
#       size is the sprite's size in pixels. An optional sprites.json beside
#       them gives sprites a "border" (sliced images), "pivot" or
#       "pixelsPerUnit". The atlas goes into the asset archive whose
#       manifest names an atlas object <atlas> (the archive folder then holds
#       no <atlas>.json of its own), else into the resource folder as
#       Atlases/<atlas>.json and .png (atlases needed before the archive
#       table is read).
#   content/art/downloads/<path>.svg   a single picture of the content
#       server, at <path>.png of its folder (the hotels' icons).
#
# Included by content/CMakeLists.txt before the archives are packed;
# Content.cmake's pack steps ask hotel_art_sheets_of for the sheets of an
# archive folder. Outputs without a source are removed at configure time.

find_program(HOTEL_RSVG_CONVERT rsvg-convert REQUIRED)

set(HOTEL_ART_SOURCE ${PROJECT_SOURCE_DIR}/content/art)
set(HOTEL_ART_BUILD ${PROJECT_BINARY_DIR}/art)

# The atlas objects the archive manifests name: atlas name -> archive folder.
function(hotel_art_archive_atlases out_names)
  file(GLOB_RECURSE manifests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/archives/manifest.json
       ${PROJECT_SOURCE_DIR}/content/downloads/manifest.json)
  set(names)
  foreach(manifest IN LISTS manifests)
    file(READ ${manifest} text)
    get_filename_component(folder ${manifest} DIRECTORY)
    string(JSON count ERROR_VARIABLE bad LENGTH "${text}" objects)
    if(bad)
      continue()  # the pack step reports a broken manifest
    endif()
    if(count EQUAL 0)
      continue()
    endif()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON type ERROR_VARIABLE bad GET "${text}" objects ${i} type)
      string(JSON name ERROR_VARIABLE bad2 GET "${text}" objects ${i} name)
      if(NOT bad AND NOT bad2 AND type STREQUAL "atlas")
        set_property(GLOBAL PROPERTY HOTEL_ART_ARCHIVE_OF_${name} ${folder})
        list(APPEND names ${name})
      endif()
    endforeach()
  endforeach()
  set(${out_names} ${names} PARENT_SCOPE)
endfunction()

# The generated sheet folders of an archive folder and the files they hold,
# for hotel_pack's further folders and the pack step's dependencies.
function(hotel_art_sheets_of folder out_dirs out_deps)
  get_property(dirs GLOBAL PROPERTY HOTEL_ART_DIRS_OF_${folder})
  get_property(deps GLOBAL PROPERTY HOTEL_ART_DEPS_OF_${folder})
  set(${out_dirs} ${dirs} PARENT_SCOPE)
  set(${out_deps} ${deps} PARENT_SCOPE)
endfunction()

function(hotel_art)
  hotel_art_archive_atlases(archive_atlases)
  file(GLOB atlas_dirs LIST_DIRECTORIES true CONFIGURE_DEPENDS ${HOTEL_ART_SOURCE}/atlases/*)
  set(outputs)
  set(kept_pictures)
  set(kept_sheets)
  foreach(dir IN LISTS atlas_dirs)
    if(NOT IS_DIRECTORY ${dir})
      continue()
    endif()
    get_filename_component(atlas ${dir} NAME)
    file(GLOB svgs CONFIGURE_DEPENDS ${dir}/*.svg)
    if(NOT svgs)
      message(FATAL_ERROR "content/art/atlases/${atlas} holds no SVG")
    endif()
    set(pngs)
    foreach(svg IN LISTS svgs)
      get_filename_component(sprite ${svg} NAME_WE)
      set(png ${HOTEL_ART_BUILD}/pictures/${atlas}/${sprite}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${HOTEL_ART_BUILD}/pictures/${atlas}
        COMMAND ${HOTEL_RSVG_CONVERT} --format png --output ${png} ${svg}
        DEPENDS ${svg}
        COMMENT "Rendering content/art/atlases/${atlas}/${sprite}.svg" VERBATIM)
      list(APPEND pngs ${png})
      list(APPEND kept_pictures ${atlas}/${sprite}.png)
    endforeach()
    set(options -)
    set(option_deps)
    if(EXISTS ${dir}/sprites.json)
      set(options ${dir}/sprites.json)
      set(option_deps ${dir}/sprites.json)
    endif()
    set(sheet_dir ${HOTEL_ART_BUILD}/sheets/${atlas})
    set(sheet ${sheet_dir}/${atlas}.png ${sheet_dir}/${atlas}.json)
    # Rewritten only when the set of sprites changes: a deleted SVG then lays
    # the sheet out again, which a shorter dependency list alone would not.
    set(sprite_list ${HOTEL_ART_BUILD}/sheets/${atlas}.sprites)
    string(REPLACE ";" "\n" sprite_names "${pngs}")
    file(CONFIGURE OUTPUT ${sprite_list} CONTENT "${sprite_names}\n" @ONLY)
    add_custom_command(OUTPUT ${sheet}
      COMMAND hotel_pack --atlas ${atlas} ${HOTEL_ART_BUILD}/pictures/${atlas} ${options} ${sheet_dir}
      DEPENDS ${pngs} hotel_pack ${option_deps} ${sprite_list}
      COMMENT "Laying out the atlas ${atlas}" VERBATIM)
    list(APPEND kept_sheets ${atlas}/${atlas}.png ${atlas}/${atlas}.json ${atlas}.sprites)
    if(atlas IN_LIST archive_atlases)
      get_property(folder GLOBAL PROPERTY HOTEL_ART_ARCHIVE_OF_${atlas})
      set_property(GLOBAL APPEND PROPERTY HOTEL_ART_DIRS_OF_${folder} ${sheet_dir})
      set_property(GLOBAL APPEND PROPERTY HOTEL_ART_DEPS_OF_${folder} ${sheet})
      list(APPEND outputs ${sheet})
    else()
      set(resource_dir ${PROJECT_BINARY_DIR}/resources/Atlases)
      add_custom_command(OUTPUT ${resource_dir}/${atlas}.png ${resource_dir}/${atlas}.json
        COMMAND ${CMAKE_COMMAND} -E make_directory ${resource_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${sheet} ${resource_dir}
        DEPENDS ${sheet}
        COMMENT "Copying the atlas ${atlas} to the resources" VERBATIM)
      list(APPEND outputs ${resource_dir}/${atlas}.png ${resource_dir}/${atlas}.json)
    endif()
  endforeach()
  file(GLOB_RECURSE pictures CONFIGURE_DEPENDS RELATIVE ${HOTEL_ART_SOURCE}/downloads
       ${HOTEL_ART_SOURCE}/downloads/*.svg)
  foreach(rel IN LISTS pictures)
    string(REGEX REPLACE "\\.svg$" ".png" rel_png ${rel})
    set(png ${PROJECT_BINARY_DIR}/content_server/${rel_png})
    get_filename_component(png_dir ${png} DIRECTORY)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
      COMMAND ${HOTEL_RSVG_CONVERT} --format png --output ${png} ${HOTEL_ART_SOURCE}/downloads/${rel}
      DEPENDS ${HOTEL_ART_SOURCE}/downloads/${rel}
      COMMENT "Rendering content/art/downloads/${rel}" VERBATIM)
    list(APPEND outputs ${png})
  endforeach()
  hotel_content_prune(${HOTEL_ART_BUILD}/pictures "${kept_pictures}")
  hotel_content_prune(${HOTEL_ART_BUILD}/sheets "${kept_sheets}")
  add_custom_target(hotel_art ALL DEPENDS ${outputs})
  # Tests and the game read the resource atlases and the pictures with the
  # rest of the content, whose targets this folder makes later.
  cmake_language(DEFER CALL hotel_art_join_content)
endfunction()

function(hotel_art_join_content)
  foreach(target hotel_resources hotel_content_server_files)
    if(TARGET ${target})
      add_dependencies(${target} hotel_art)
    endif()
  endforeach()
endfunction()

hotel_art()
