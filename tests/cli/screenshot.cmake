# With no display at all, --screenshot must still write a 1080 x 1920 PNG.
file(REMOVE ${OUT})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${PROGRAM} --seed 1 --screenshot ${OUT}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--screenshot exited with ${rc}: ${out}${err}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "--screenshot wrote no file: ${out}${err}")
endif()
# A PNG starts with its 8-byte signature, then the IHDR chunk: length, type, width, height.
file(READ ${OUT} header LIMIT 24 HEX)
string(SUBSTRING "${header}" 0 16 signature)
string(SUBSTRING "${header}" 32 8 width)
string(SUBSTRING "${header}" 40 8 height)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "not a PNG: ${header}")
endif()
if(NOT width STREQUAL "00000438" OR NOT height STREQUAL "00000780")
  message(FATAL_ERROR "expected 1080 x 1920 (00000438 x 00000780), got ${width} x ${height}")
endif()
