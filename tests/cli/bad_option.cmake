# A bad option must print the reason and exit with status 2.
execute_process(COMMAND ${PROGRAM} --no-such-option RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit status 2, got ${rc}: ${out}${err}")
endif()
execute_process(COMMAND ${PROGRAM} --seed notanumber RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2)
  message(FATAL_ERROR "expected exit status 2 for a bad value, got ${rc}: ${out}${err}")
endif()
