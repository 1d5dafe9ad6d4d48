# A second copy of the game on a save folder another copy holds is refused with a message that
# says so, and touches nothing there; once the folder is free the game starts on it.
# `flock` holds the folder as the first copy would while it plays.
include(${CMAKE_CURRENT_LIST_DIR}/expect_refusal.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(FLOCK flock)
if(NOT FLOCK)
  message("SKIPPED: no flock program to hold the folder")
  return()
endif()
expect_refusal("a second copy on a held folder"
  COMMAND ${FLOCK} ${WORK} ${PROGRAM} --headless --save-dir ${WORK} --frames 1
  SAYING "already using the save folder" "이미 실행 중")
if(EXISTS ${WORK}/save.db)
  message(FATAL_ERROR "the refused copy must not make or touch the save")
endif()
execute_process(COMMAND ${PROGRAM} --headless --save-dir ${WORK} --frames 1
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/save.db)
  message(FATAL_ERROR "on a free folder the game should start and keep its save there, got ${rc}: ${out}${err}")
endif()
