# The built-in content pipeline: the readable sources in content/ become the
# game's resource folder, each file either enciphered (when a pattern of the
# manifest names it) or copied as it is.
#
# Manifest: one pattern a line, relative to content/; "*" stands for any part
# of one folder or file name; "#" starts a comment. Patterns use letters,
# digits, "_", "-", ".", "/" and "*".

# The manifest's patterns as regular expressions, in `out_var`.
function(hotel_content_patterns manifest out_var)
  file(STRINGS ${manifest} lines)
  set(regexes)
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "#.*$" "" line "${line}")
    string(STRIP "${line}" line)
    if(line STREQUAL "")
      continue()
    endif()
    if(NOT line MATCHES "^[A-Za-z0-9_./*-]+$")
      message(FATAL_ERROR "${manifest}: pattern '${line}' holds characters other than letters, digits, _ - . / *")
    endif()
    string(REPLACE "." "\\." regex "${line}")
    string(REPLACE "*" "[^/]*" regex "${regex}")
    list(APPEND regexes "^${regex}$")
  endforeach()
  set(${out_var} "${regexes}" PARENT_SCOPE)
endfunction()

# TRUE in `out_var` when the relative path `file` matches one of `regexes`.
function(hotel_content_enciphered file regexes out_var)
  set(result FALSE)
  foreach(regex IN LISTS regexes)
    if(file MATCHES "${regex}")
      set(result TRUE)
      break()
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Removes the files of `dir` whose relative paths are not in `keep`, and the
# folders left empty, so that a deleted source does not linger in a build.
function(hotel_content_prune dir keep)
  if(NOT EXISTS ${dir})
    return()
  endif()
  file(GLOB_RECURSE built LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  # Deepest first, so that a folder emptied here goes as well.
  list(SORT built ORDER DESCENDING)
  foreach(rel IN LISTS built)
    if(IS_DIRECTORY ${dir}/${rel})
      file(GLOB left ${dir}/${rel}/*)
      if(NOT left)
        file(REMOVE_RECURSE ${dir}/${rel})
      endif()
    elseif(NOT rel IN_LIST keep)
      file(REMOVE ${dir}/${rel})
    endif()
  endforeach()
endfunction()

# Builds OUTPUT_DIR from the files in the subfolders of SOURCE_DIR (its top
# level holds the pipeline's own files) as the target `name`, enciphering
# with TOOL the files MANIFEST names. The subfolders named in EXCLUDE are
# left out (they feed other steps). Files of OUTPUT_DIR without a source are
# removed.
function(hotel_content name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;MANIFEST;OUTPUT_DIR;TOOL" "EXCLUDE" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARG_MANIFEST})
  hotel_content_patterns(${ARG_MANIFEST} regexes)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*/*)
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ex}/")
  endforeach()

  set(outputs)
  foreach(rel IN LISTS sources)
    set(src ${ARG_SOURCE_DIR}/${rel})
    set(out ${ARG_OUTPUT_DIR}/${rel})
    get_filename_component(out_dir ${out} DIRECTORY)
    hotel_content_enciphered("${rel}" "${regexes}" enciphered)
    if(enciphered)
      add_custom_command(OUTPUT ${out}
        COMMAND ${ARG_TOOL} encrypt ${src} ${out}
        DEPENDS ${src} ${ARG_TOOL} ${ARG_MANIFEST}
        COMMENT "Enciphering content/${rel}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
        DEPENDS ${src} ${ARG_MANIFEST}
        COMMENT "Copying content/${rel}" VERBATIM)
    endif()
    list(APPEND outputs ${out})
  endforeach()

  hotel_content_prune(${ARG_OUTPUT_DIR} "${sources}")

  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()

# Builds the content server's folder OUTPUT_DIR from SOURCE_DIR as the target
# `name`: every folder hotels/<archive>/ becomes the ZIP archive
# hotels/<archive>.zip holding that folder's contents at its root (unpacked
# by the game into ARCHIVE_ROOT of its data folder, so a file is enciphered
# when ARCHIVE_ROOT/<path in the archive> is a path MANIFEST names); every
# other file is copied. Inside a hotel's folder, a folder holding a
# "manifest.json" is an asset archive: PACK_TOOL packs it into one file of
# that folder's name.
function(hotel_content_server name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;MANIFEST;OUTPUT_DIR;TOOL;PACK_TOOL;ARCHIVE_ROOT" "" ${ARGN})
  hotel_content_patterns(${ARG_MANIFEST} regexes)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*)
  set(stage ${PROJECT_BINARY_DIR}/content_server_stage)
  set(outputs)
  set(archives)
  # Asset archives inside the hotels: packed whole, their files not copied.
  set(packed)
  foreach(rel IN LISTS sources)
    if(rel MATCHES "^hotels/[^/]+/.+/manifest\\.json$")
      get_filename_component(folder ${rel} DIRECTORY)
      list(APPEND packed ${folder})
    endif()
  endforeach()
  foreach(folder IN LISTS packed)
    list(FILTER sources EXCLUDE REGEX "^${folder}/")
    string(REGEX MATCH "^hotels/([^/]+)/(.+)$" _ ${folder})
    set(archive ${CMAKE_MATCH_1})
    set(inner ${CMAKE_MATCH_2})
    set(out ${stage}/${archive}/${inner})
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/${folder}/*)
    get_filename_component(out_dir ${out} DIRECTORY)
    set(art_dirs)
    set(art_files)
    if(COMMAND hotel_art_sheets_of)
      hotel_art_sheets_of(${ARG_SOURCE_DIR}/${folder} art_dirs art_files)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
      COMMAND ${ARG_PACK_TOOL} ${ARG_SOURCE_DIR}/${folder} ${out} ${art_dirs}
      DEPENDS ${files} ${ARG_PACK_TOOL} ${art_files}
      COMMENT "Packing content/downloads/${folder}" VERBATIM)
    list(APPEND archives ${archive})
    list(APPEND archive_files_${archive} ${out})
    list(APPEND archive_inner_${archive} ${inner})
    string(REGEX REPLACE "/.*$" "" top "${inner}")
    list(APPEND archive_tops_${archive} ${top})
  endforeach()
  foreach(rel IN LISTS sources)
    set(src ${ARG_SOURCE_DIR}/${rel})
    if(rel MATCHES "^hotels/([^/]+)/(.+)$")
      set(archive ${CMAKE_MATCH_1})
      set(inner ${CMAKE_MATCH_2})
      set(out ${stage}/${archive}/${inner})
      list(APPEND archives ${archive})
      list(APPEND archive_files_${archive} ${out})
      list(APPEND archive_inner_${archive} ${inner})
      string(REGEX REPLACE "/.*$" "" top "${inner}")
      list(APPEND archive_tops_${archive} ${top})
      hotel_content_enciphered("${ARG_ARCHIVE_ROOT}/${inner}" "${regexes}" enciphered)
    else()
      set(out ${ARG_OUTPUT_DIR}/${rel})
      list(APPEND outputs ${out})
      set(enciphered FALSE)
    endif()
    get_filename_component(out_dir ${out} DIRECTORY)
    if(enciphered)
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${ARG_TOOL} encrypt ${src} ${out}
        DEPENDS ${src} ${ARG_TOOL} ${ARG_MANIFEST}
        COMMENT "Enciphering content/downloads/${rel}" VERBATIM)
    else()
      add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
        DEPENDS ${src} ${ARG_MANIFEST}
        COMMENT "Copying content/downloads/${rel}" VERBATIM)
    endif()
  endforeach()
  list(REMOVE_DUPLICATES archives)
  foreach(archive IN LISTS archives)
    # The staged folder is packed whole: nothing without a source may stay.
    hotel_content_prune(${stage}/${archive} "${archive_inner_${archive}}")
    set(zip ${ARG_OUTPUT_DIR}/hotels/${archive}.zip)
    list(REMOVE_DUPLICATES archive_tops_${archive})
    # Entries are named from the archive's root ("Hotel2/DataFile.json"):
    # the game refuses "." and ".." segments.
    add_custom_command(OUTPUT ${zip}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ARG_OUTPUT_DIR}/hotels
      COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
      COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip -- ${archive_tops_${archive}}
      WORKING_DIRECTORY ${stage}/${archive}
      DEPENDS ${archive_files_${archive}}
      COMMENT "Packing content/downloads/hotels/${archive}.zip" VERBATIM)
    list(APPEND outputs ${zip})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()

# Packs every folder below SOURCE_DIR that holds a "manifest.json" into one
# asset archive with TOOL, at the folder's relative path under OUTPUT_DIR
# (content/archives/Bundles/Atlas/common_atlas.bundle/ becomes
# <OUTPUT_DIR>/Bundles/Atlas/common_atlas.bundle), as the target `name`.
# Archives without a source folder are removed.
function(hotel_archives name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;OUTPUT_DIR;TOOL" "" ${ARGN})
  file(GLOB_RECURSE manifests CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/manifest.json)
  set(outputs)
  set(archives)
  foreach(manifest IN LISTS manifests)
    get_filename_component(rel ${manifest} DIRECTORY)
    if(rel STREQUAL "")
      message(FATAL_ERROR "${ARG_SOURCE_DIR}: a manifest.json at the top names no archive")
    endif()
    foreach(other IN LISTS archives)
      if(rel MATCHES "^${other}/" OR other MATCHES "^${rel}/")
        message(FATAL_ERROR "${ARG_SOURCE_DIR}: the archive folders ${other} and ${rel} are nested")
      endif()
    endforeach()
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARG_SOURCE_DIR}/${rel}/*)
    set(out ${ARG_OUTPUT_DIR}/${rel})
    # Atlas sheets the art pipeline generates for this archive.
    set(art_dirs)
    set(art_files)
    if(COMMAND hotel_art_sheets_of)
      hotel_art_sheets_of(${ARG_SOURCE_DIR}/${rel} art_dirs art_files)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND ${ARG_TOOL} ${ARG_SOURCE_DIR}/${rel} ${out} ${art_dirs}
      DEPENDS ${files} ${ARG_TOOL} ${art_files}
      COMMENT "Packing content/archives/${rel}" VERBATIM)
    list(APPEND outputs ${out})
    list(APPEND archives ${rel})
  endforeach()
  hotel_content_prune(${ARG_OUTPUT_DIR} "${archives}")
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
