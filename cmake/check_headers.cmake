cmake_minimum_required(VERSION 3.22)
# Runs each of HEADERS through the preprocessor with only TREE to include from; a header that
# names one of a higher layer is not found there, and the check fails with the compiler's words.
foreach(header ${HEADERS})
  execute_process(COMMAND ${COMPILER} -std=c++20 -E -x c++ -I ${TREE} ${header}
    OUTPUT_QUIET ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${header} includes against the layers:\n${error}")
  endif()
endforeach()
file(TOUCH ${STAMP})
