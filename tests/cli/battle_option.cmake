# --battle and --opponent: an unknown opponent or a floor outside its map exits with status 2
# and says what is valid; a known one runs the battle headless.
include(${CMAKE_CURRENT_LIST_DIR}/expect_status.cmake)

expect_status(2 --battle 1 --opponent bob --headless)
if(NOT last_output MATCHES "alice, betty, carrol, dorothy, ellie, infi")
  message(FATAL_ERROR "an unknown opponent should list the valid ones: ${last_output}")
endif()
expect_status(2 --battle 14 --opponent alice --headless)
if(NOT last_output MATCHES "floors 1 to 13")
  message(FATAL_ERROR "a floor outside the map should name the map's floors: ${last_output}")
endif()
expect_status(2 --battle 0 --headless)
expect_status(2 --opponent alice --headless)
expect_status(0 --battle 3 --opponent ellie --headless --frames 300)
expect_status(0 --battle 1 --debug --headless --frames 300)
