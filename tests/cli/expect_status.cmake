# Runs the program with the given arguments on the test's own save folder and fails unless it
# exits with the expected status; leaves what it printed in last_output.
function(expect_status expected)
  file(MAKE_DIRECTORY ${WORK})
  execute_process(COMMAND ${PROGRAM} ${ARGN} --save-dir ${WORK}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL ${expected})
    message(FATAL_ERROR "${ARGN}: expected exit status ${expected}, got ${rc}: ${out}${err}")
  endif()
  set(last_output "${out}${err}" PARENT_SCOPE)
endfunction()
