# --opponent daily --date D: two games of the same day from different seeds meet the same first
# battle with the same first hand; another day differs. A date that is not a calendar day is
# refused.
include(${CMAKE_CURRENT_LIST_DIR}/expect_status.cmake)

function(first_floor seed date out)
  file(REMOVE_RECURSE ${WORK})
  expect_status(0 --headless --autoplay 1 --mode run --opponent daily --date ${date} --seed ${seed}
                --log-events ${WORK}/events.jsonl)
  file(STRINGS ${WORK}/events.jsonl events REGEX "\"event\":\"(battleStart|cardDealt)\"")
  list(SUBLIST events 0 4 first)
  string(REGEX REPLACE "\"frame\":[0-9]+," "" first "${first}")
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

first_floor(1 2027-03-14 one)
first_floor(2 2027-03-14 other)
if(NOT one STREQUAL other)
  message(FATAL_ERROR "the same day should start alike whatever the seed:\n${one}\n${other}")
endif()
first_floor(1 2027-03-15 nextDay)
if(one STREQUAL nextDay)
  message(FATAL_ERROR "another day should start otherwise: ${one}")
endif()
expect_status(2 --headless --battle 1 --opponent daily --date 2027-02-30)
if(NOT last_output MATCHES "--date: not a calendar day")
  message(FATAL_ERROR "a day that does not exist should be refused: ${last_output}")
endif()
expect_status(0 --headless --battle 2 --opponent daily --date 2027-03-14 --frames 120)
