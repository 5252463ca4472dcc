# What an install leaves beyond CMake's install_manifest.txt, and how the uninstall takes it
# back: the folders the install created, and the desktop's caches of the prefix (the MIME types
# of its desktop entries, its icon theme), refreshed as other build systems' installs do, so that
# a file manager offers the program at once. Included by the install script and by Uninstall.cmake.

# The two caches, under a data folder.
set(MERIX_CACHE_FILES applications/mimeinfo.cache icons/hicolor/icon-theme.cache)

# Sets out_var to the folders, and the cache files, that an install by install_script into
# data_dir would create: the folders of its rules that are missing, each with its missing parents.
# A file(INSTALL) rule names its folder as CMake writes it, under ${CMAKE_INSTALL_PREFIX}.
function(merix_missing_before_install install_script data_dir out_var)
  file(STRINGS "${install_script}" rules REGEX "file\\(INSTALL DESTINATION ")
  set(missing "")
  foreach(rule IN LISTS rules)
    if(NOT rule MATCHES "DESTINATION \"\\\${CMAKE_INSTALL_PREFIX}/([^\"]*)\"")
      continue()
    endif()
    set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${CMAKE_MATCH_1}")
    while(NOT EXISTS "${folder}")
      list(APPEND missing "${folder}")
      cmake_path(GET folder PARENT_PATH folder)
    endwhile()
  endforeach()
  foreach(cache IN LISTS MERIX_CACHE_FILES)
    if(NOT EXISTS "${data_dir}/${cache}")
      list(APPEND missing "${data_dir}/${cache}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES missing)
  set(${out_var} "${missing}" PARENT_SCOPE)
endfunction()

# Runs a cache's program with its options on folder, where both are there.
function(merix_run_cache_tool folder program)
  if(NOT IS_DIRECTORY "${folder}")
    return()
  endif()
  find_program(MERIX_TOOL_${program} ${program})
  set(tool "${MERIX_TOOL_${program}}")
  if(NOT tool)
    message(STATUS "Not refreshed (no ${program}): ${folder}")
    return()
  endif()
  message(STATUS "Refreshing: ${folder}")
  execute_process(COMMAND "${tool}" ${ARGN} "${folder}" RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(WARNING "${program} ${folder}: ${status}")
  endif()
endfunction()

# Rewrites the desktop's caches of data_dir whose folders exist, with the programs that are there.
function(merix_refresh_caches data_dir)
  merix_run_cache_tool("${data_dir}/applications" update-desktop-database -q)
  # Without the theme's own index.theme, which hicolor in ~/.local lacks.
  merix_run_cache_tool("${data_dir}/icons/hicolor" gtk-update-icon-cache -q -t -f)
endfunction()

# After the install's files: refreshes the caches unless the install is staged under DESTDIR (a
# package, whose system refreshes them when it is installed), and writes record_file for the
# uninstall: the stage (install_manifest.txt lists the files without it), and the folders and
# caches that were missing before and are there now. What an earlier install from the same build
# folder created and is still there stays in the record.
function(merix_finish_install record_file data_dir missing)
  if("$ENV{DESTDIR}" STREQUAL "")
    merix_refresh_caches("${data_dir}")
    set(refreshed "${data_dir}")
  endif()
  set(created "")
  if(EXISTS "${record_file}")
    include("${record_file}")
    list(APPEND missing ${MERIX_CREATED})
  endif()
  foreach(path IN LISTS missing)
    if(EXISTS "${path}")
      list(APPEND created "${path}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES created)
  file(WRITE "${record_file}"
       "# Written by the last install from this build folder, read by its uninstall.\n"
       "set(MERIX_DESTDIR \"$ENV{DESTDIR}\")\n"
       "set(MERIX_CREATED \"${created}\")\n"
       "set(MERIX_REFRESHED \"${refreshed}\")\n")
endfunction()
