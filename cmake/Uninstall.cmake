# Takes back the last install from a build folder (the uninstall target runs it):
#   cmake -D BUILD_DIR=<build folder> -P Uninstall.cmake
# Removes the files listed in install_manifest.txt, refreshes the desktop's caches, then removes
# the folders and caches that install created once nothing else is in them.
include("${CMAKE_CURRENT_LIST_DIR}/InstallRecord.cmake")

set(manifest "${BUILD_DIR}/install_manifest.txt")
set(record "${BUILD_DIR}/install_record.cmake")
if(NOT EXISTS "${manifest}")
  message(STATUS "Nothing to uninstall: nothing was installed from ${BUILD_DIR}")
  return()
endif()

set(MERIX_DESTDIR "")
set(MERIX_CREATED "")
set(MERIX_REFRESHED "")
if(EXISTS "${record}")
  include("${record}")
endif()
file(STRINGS "${manifest}" installed)
foreach(file IN LISTS installed)
  set(file "${MERIX_DESTDIR}${file}")
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()

# The caches first, so that one the install created and that now describes nothing can go below.
if(NOT "${MERIX_REFRESHED}" STREQUAL "")
  merix_refresh_caches("${MERIX_REFRESHED}")
endif()

# The caches the install created, which count as nothing in a folder otherwise empty.
set(created_files "")
foreach(path IN LISTS MERIX_CREATED)
  if(EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
    list(APPEND created_files "${path}")
  endif()
endforeach()

# Deepest first, so that a folder's own folders are gone before it is looked at.
list(SORT MERIX_CREATED)
list(REVERSE MERIX_CREATED)
foreach(path IN LISTS MERIX_CREATED)
  if(IS_SYMLINK "${path}" OR NOT IS_DIRECTORY "${path}")
    continue()
  endif()
  file(GLOB entries LIST_DIRECTORIES true "${path}/*" "${path}/.*")
  set(others "${entries}")
  list(REMOVE_ITEM others ${created_files})
  if(others STREQUAL "")
    message(STATUS "Removing: ${path}")
    foreach(cache IN LISTS entries)
      file(REMOVE "${cache}")
    endforeach()
    file(REMOVE_RECURSE "${path}")
  endif()
endforeach()
# A cache the install created in a folder that was there before, left describing nothing.
foreach(cache IN LISTS created_files)
  cmake_path(GET cache PARENT_PATH folder)
  file(GLOB entries LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
  if(entries STREQUAL "${cache}")
    message(STATUS "Removing: ${cache}")
    file(REMOVE "${cache}")
  endif()
endforeach()

file(REMOVE "${manifest}" "${record}")
