# The bot plays five seeded games headless against the opponent OPPONENT, battles or whole runs
# by MODE: every game prints its JSON line, none stalls, crashes or breaks an invariant (exit
# status 0), and a summary closes.
if(NOT MODE)
  set(MODE battle)
endif()
execute_process(COMMAND ${PROGRAM} --headless --autoplay 5 --mode ${MODE} --opponent ${OPPONENT} --seed 11
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay (${MODE}) against ${OPPONENT} exited with ${rc}: ${out}${err}")
endif()
string(REGEX MATCHALL "\"seed\":1[1-5],\"opponent\":\"${OPPONENT}\",\"mode\":\"${MODE}\"" games "${out}")
list(LENGTH games count)
if(NOT count EQUAL 5)
  message(FATAL_ERROR "expected a line for each of seeds 11 to 15, got ${count}: ${out}")
endif()
if(NOT out MATCHES "\"result\":\"(win|loss)\"" OR out MATCHES "\"result\":\"(stall|crash)\"")
  message(FATAL_ERROR "every game should end in a win or a loss: ${out}")
endif()
if(NOT out MATCHES "{\"summary\":{\"games\":5,")
  message(FATAL_ERROR "the summary line is missing: ${out}")
endif()
