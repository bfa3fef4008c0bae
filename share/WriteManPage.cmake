# cmake -DDESPATCH=path/to/despatch -DOUTPUT=despatch.1 -P WriteManPage.cmake
execute_process(COMMAND ${DESPATCH} --man OUTPUT_FILE ${OUTPUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "despatch --man failed (${rc})")
endif()
