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
