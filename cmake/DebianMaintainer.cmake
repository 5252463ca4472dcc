# Who maintains a Debian package of MERIX: whoever makes it, taken as Debian's own tools (dch)
# take it, from DEBFULLNAME and DEBEMAIL, else NAME and EMAIL, when the package is made. The
# project has no address of its own; without one the field holds the project's name alone, which
# the package installs with but Debian's policy, and so lintian, does not accept.
# Read by cpack when it makes a package (its project configuration file), and by the package's
# install of its changelog.

function(merix_debian_maintainer out_var)
  set(name "$ENV{DEBFULLNAME}")
  if(name STREQUAL "")
    set(name "$ENV{NAME}")
  endif()
  set(email "$ENV{DEBEMAIL}")
  if(email STREQUAL "")
    set(email "$ENV{EMAIL}")
  endif()
  # The address may come with its name: "Name <address>".
  if(email MATCHES "^(.*[^ ]) *<([^>]+)>$")
    if(name STREQUAL "")
      set(name "${CMAKE_MATCH_1}")
    endif()
    set(email "${CMAKE_MATCH_2}")
  endif()
  if(name STREQUAL "")
    set(name "The MERIX project")
  endif()
  if(email STREQUAL "")
    set(${out_var} "${name}" PARENT_SCOPE)
  else()
    set(${out_var} "${name} <${email}>" PARENT_SCOPE)
  endif()
endfunction()

# Writes the package's changelog from its template, signed by the maintainer, compressed as
# Debian wants it: no name, no time.
function(merix_debian_changelog template output gzip)
  merix_debian_maintainer(MERIX_MAINTAINER)
  cmake_path(REMOVE_EXTENSION output LAST_ONLY OUTPUT_VARIABLE plain)
  configure_file("${template}" "${plain}" @ONLY)
  execute_process(COMMAND "${gzip}" -9n -c "${plain}" OUTPUT_FILE "${output}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${gzip} ${plain}: ${status}")
  endif()
endfunction()

if(CPACK_GENERATOR STREQUAL "DEB")
  merix_debian_maintainer(CPACK_DEBIAN_PACKAGE_MAINTAINER)
endif()
