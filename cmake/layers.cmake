# Each folder of src/ is a library of its own, linked as the layers run:
#
#   main -> flow -> entry, profile, report -> console -> format -> common
#   main -> commands -> outputs -> figures -> reading -> format -> common
#   main -> terminal -> console
#
# A library's sources are compiled against a tree of links in the build folder that holds its
# own folder and the folders below it, and nothing else: an include that runs against the layers
# names a header the compiler cannot find, and the build stops. Every header is also run through
# the preprocessor against its own folder's tree, so that a header only higher layers include
# keeps to its layer too.

# The folders each folder uses directly, bottom first; a folder may use what those use.
set(SPOTENTRY_LAYERS common format console terminal profile report entry flow reading figures
  outputs commands)
set(SPOTENTRY_USES_common "")
set(SPOTENTRY_USES_format common)
set(SPOTENTRY_USES_console format)
set(SPOTENTRY_USES_terminal console)
set(SPOTENTRY_USES_profile console)
set(SPOTENTRY_USES_report console)
set(SPOTENTRY_USES_entry console)
set(SPOTENTRY_USES_flow entry profile report)
set(SPOTENTRY_USES_reading format)
set(SPOTENTRY_USES_figures reading)
set(SPOTENTRY_USES_outputs figures)
set(SPOTENTRY_USES_commands outputs)

# A folder of src/ that is in no layer would build into nothing: name it above.
file(GLOB source_folders LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/src/*)
foreach(path ${source_folders})
  if(IS_DIRECTORY ${path})
    get_filename_component(folder ${path} NAME)
    if(NOT folder IN_LIST SPOTENTRY_LAYERS)
      message(FATAL_ERROR "src/${folder}/ is in no layer: add it to cmake/layers.cmake")
    endif()
  endif()
endforeach()

set(layer_trees ${CMAKE_BINARY_DIR}/layers)
set(layer_table "")
foreach(layer ${SPOTENTRY_LAYERS})
  # What the layer sees: itself, what it uses, and what those see (listed before it).
  set(visible ${layer})
  foreach(used ${SPOTENTRY_USES_${layer}})
    list(APPEND visible ${SPOTENTRY_VISIBLE_${used}})
  endforeach()
  list(REMOVE_DUPLICATES visible)
  set(SPOTENTRY_VISIBLE_${layer} ${visible})
  string(APPEND layer_table "set(VISIBLE_${layer} ${visible})\n")

  set(tree ${layer_trees}/${layer})
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  foreach(folder ${visible})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${tree}/${folder} SYMBOLIC)
  endforeach()

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${layer}/*.h)
  set(checked ${tree}.headers-checked)
  add_custom_command(OUTPUT ${checked}
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} -DTREE=${tree}
      "-DHEADERS=${headers}" -DSTAMP=${checked} -P ${CMAKE_SOURCE_DIR}/cmake/check_headers.cmake
    DEPENDS ${headers} ${CMAKE_SOURCE_DIR}/cmake/check_headers.cmake
    COMMENT "Checking that the headers of src/${layer}/ keep to their layer" VERBATIM)
  add_custom_target(spotentry_${layer}_headers DEPENDS ${checked})

  add_library(spotentry_${layer} STATIC ${sources})
  add_dependencies(spotentry_${layer} spotentry_${layer}_headers)
  target_include_directories(spotentry_${layer} PRIVATE ${tree})
  foreach(used ${SPOTENTRY_USES_${layer}})
    target_link_libraries(spotentry_${layer} PUBLIC spotentry_${used})
  endforeach()
  target_compile_definitions(spotentry_${layer} PRIVATE SPOTENTRY_VERSION="${PROJECT_VERSION}")
  # Nothing reads errno or the floating-point flags after arithmetic, so square roots and
  # rounding compile to instructions and the program needs no math library.
  target_compile_options(spotentry_${layer} PRIVATE -fno-math-errno -fno-trapping-math)
endforeach()
file(WRITE ${layer_trees}/table.cmake "set(LAYERS ${SPOTENTRY_LAYERS})\n${layer_table}")

set(CURSES_NEED_WIDE TRUE)
set(CURSES_NEED_NCURSES TRUE)
find_package(Curses REQUIRED)
target_include_directories(spotentry_terminal PRIVATE ${CURSES_INCLUDE_DIRS})
target_link_libraries(spotentry_terminal PUBLIC ${CURSES_LIBRARIES})

# What the program, the tests, the fuzz programs and the benchmarks build on: every layer, and
# the whole of src/ to include from.
add_library(spotentry_layers INTERFACE)
foreach(layer ${SPOTENTRY_LAYERS})
  target_link_libraries(spotentry_layers INTERFACE spotentry_${layer})
endforeach()
target_include_directories(spotentry_layers INTERFACE ${CMAKE_SOURCE_DIR}/src)
