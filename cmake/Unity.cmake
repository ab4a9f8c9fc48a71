# Unity build by folder: the .cpp files of one folder are compiled together as one file,
# which makes a fresh build several times cheaper (most of a file's compile time goes to
# the headers it includes). Files already compiled on their own (a source property of
# their own, or SKIP_UNITY_BUILD_INCLUSION) stay so. Off with -DSTAIRSHOT_UNITY=OFF.
function(stairshot_unity_by_folder target)
  if(NOT STAIRSHOT_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    get_filename_component(dir "${src}" DIRECTORY)
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${dir}")
    string(MAKE_C_IDENTIFIER "${target}_${rel}" group)
    set_property(SOURCE "${src}" PROPERTY UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
endfunction()
