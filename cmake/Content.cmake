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

# Builds OUTPUT_DIR from the files in the subfolders of SOURCE_DIR (its top
# level holds the pipeline's own files) as the target `name`, enciphering
# with TOOL the files MANIFEST names. The top-level folders named in EXCLUDE
# are no resources. Files of OUTPUT_DIR without a source are removed, so
# that a deleted source does not linger as a resource.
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

  if(EXISTS ${ARG_OUTPUT_DIR})
    file(GLOB_RECURSE built LIST_DIRECTORIES true RELATIVE ${ARG_OUTPUT_DIR} ${ARG_OUTPUT_DIR}/*)
    # Deepest first, so that a folder emptied here goes as well.
    list(SORT built ORDER DESCENDING)
    foreach(rel IN LISTS built)
      if(IS_DIRECTORY ${ARG_OUTPUT_DIR}/${rel})
        file(GLOB left ${ARG_OUTPUT_DIR}/${rel}/*)
        if(NOT left)
          file(REMOVE_RECURSE ${ARG_OUTPUT_DIR}/${rel})
        endif()
      elseif(NOT rel IN_LIST sources)
        file(REMOVE ${ARG_OUTPUT_DIR}/${rel})
      endif()
    endforeach()
  endif()

  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()

# Builds the content server's folder OUTPUT_DIR from SOURCE_DIR as the target
# `name`: every folder hotels/<archive>/ becomes the ZIP archive
# hotels/<archive>.zip holding that folder's contents at its root (unpacked
# by the game into ARCHIVE_ROOT of its data folder, so a file is enciphered
# when ARCHIVE_ROOT/<path in the archive> is a path MANIFEST names); every
# other file is copied.
function(hotel_content_server name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR;MANIFEST;OUTPUT_DIR;TOOL;ARCHIVE_ROOT" "" ${ARGN})
  hotel_content_patterns(${ARG_MANIFEST} regexes)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${ARG_SOURCE_DIR} ${ARG_SOURCE_DIR}/*)
  set(stage ${PROJECT_BINARY_DIR}/content_server_stage)
  set(outputs)
  set(archives)
  foreach(rel IN LISTS sources)
    set(src ${ARG_SOURCE_DIR}/${rel})
    if(rel MATCHES "^hotels/([^/]+)/(.+)$")
      set(archive ${CMAKE_MATCH_1})
      set(inner ${CMAKE_MATCH_2})
      set(out ${stage}/${archive}/${inner})
      list(APPEND archives ${archive})
      list(APPEND archive_files_${archive} ${out})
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
