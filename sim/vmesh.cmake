# vmesh: model conversion (Assimp, meshoptimizer) and preview through vhost.
find_package(assimp QUIET)
find_path(MESHOPT_INCLUDE meshoptimizer.h)
find_library(MESHOPT_LIB meshoptimizer)
if(assimp_FOUND AND MESHOPT_INCLUDE AND MESHOPT_LIB)
  add_executable(vmesh ${CMAKE_CURRENT_LIST_DIR}/vmesh.cpp ${CMAKE_CURRENT_LIST_DIR}/vpreview.cpp)
  target_include_directories(vmesh PRIVATE ${MESHOPT_INCLUDE})
  target_link_libraries(vmesh PRIVATE assimp::assimp ${MESHOPT_LIB})
  target_compile_options(vmesh PRIVATE ${VT_WARN})
  # Beside vhost, which the preview runs.
  set_target_properties(vmesh PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
else()
  message(STATUS "vmesh needs libassimp-dev and libmeshoptimizer-dev; not built")
endif()
