# --skills: an unknown or unownable code, or more than six skills, exits with status 2 and says
# what is valid; a good kit runs the battle headless.
include(${CMAKE_CURRENT_LIST_DIR}/expect_status.cmake)

set(valid "refresh, rotate, powerUp, assassinate, allPowerUp, antiRotate, trapBreak, shooting1, shooting2, shooting3, smallArmour, bigArmour, smallPush, doublePush, chaos")
expect_status(2 --battle 3 --skills rotate,sword --headless)
if(NOT last_output MATCHES "unknown skill \"sword\"; the skills are ${valid}")
  message(FATAL_ERROR "an unknown skill should list the valid ones: ${last_output}")
endif()
expect_status(2 --battle 3 --skills superPowerUp --headless)
expect_status(2 --battle 3 --skills rotate,rotate,rotate,rotate,rotate,rotate,rotate --headless)
if(NOT last_output MATCHES "at most 6 skills")
  message(FATAL_ERROR "a seventh skill should be refused: ${last_output}")
endif()
expect_status(2 --skills rotate --headless)
expect_status(0 --battle 3 --skills rotate,powerUp,shooting3,chaos,bigArmour,refresh --headless --frames 300)
