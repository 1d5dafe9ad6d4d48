# Runs the command after COMMAND and fails unless the program refuses: exit status 1 and an error
# message matching each pattern after SAYING. `what` names the case in the failure messages.
function(expect_refusal what)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "COMMAND;SAYING")
  execute_process(COMMAND ${arg_COMMAND} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${what}: expected exit status 1, got ${rc}: ${out}${err}")
  endif()
  foreach(pattern IN LISTS arg_SAYING)
    if(NOT err MATCHES "${pattern}")
      message(FATAL_ERROR "${what}: the message should say '${pattern}': ${err}")
    endif()
  endforeach()
endfunction()
