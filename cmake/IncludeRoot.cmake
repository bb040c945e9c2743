# Each library of the program is included by its folder's name ("map/MapRenderer.h"), through an
# include root that holds that folder alone. A library that does not link another cannot include
# it, so an include in the wrong direction fails to compile instead of creeping in.
#
# pangeo_include_root(TARGET NAME) makes <build>/include/NAME/NAME stand for the current source
# folder and adds <build>/include/NAME to TARGET's public include path. Where the file system
# cannot hold a link, the headers are forwarded one by one.
function(pangeo_include_root target name)
  set(root ${PROJECT_BINARY_DIR}/include/${name})
  set(link ${root}/${name})
  if(NOT EXISTS ${link})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} RESULT linked SYMBOLIC)
    if(NOT linked EQUAL 0)
      file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
      foreach(header IN LISTS headers)
        file(WRITE ${link}/${header} "#include \"${CMAKE_CURRENT_SOURCE_DIR}/${header}\"\n")
      endforeach()
    endif()
  endif()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# Checks, as it is built, that a library of the engine's plain core stays free of Qt: it links
# nothing of Qt, and each of its headers, included as "ROOT/header.h", compiles on its own with no
# Qt include path (the object library TARGET_headers).
function(pangeo_plain_library target root)
  get_target_property(links ${target} LINK_LIBRARIES)
  foreach(link IN LISTS links)
    if(link MATCHES "Qt")
      message(FATAL_ERROR "${target} must not link ${link}")
    endif()
  endforeach()
  file(GLOB headers RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(checks)
  foreach(header IN LISTS headers)
    string(MAKE_C_IDENTIFIER ${header} stem)
    set(check ${CMAKE_CURRENT_BINARY_DIR}/header_checks/${stem}.cpp)
    file(CONFIGURE OUTPUT ${check} CONTENT "#include \"${root}/${header}\"\n")
    list(APPEND checks ${check})
  endforeach()
  add_library(${target}_headers OBJECT ${checks})
  target_link_libraries(${target}_headers PRIVATE ${target})
endfunction()
