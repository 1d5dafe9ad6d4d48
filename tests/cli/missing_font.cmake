# With no Korean font installed, start-up must stop with a message naming the package.
# A fontconfig setup that knows no fonts stands in for a machine without fonts-nanum.
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/fonts.conf "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>${WORK}/cache</cachedir></fontconfig>\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY FONTCONFIG_FILE=${WORK}/fonts.conf
                        ${PROGRAM} --screenshot ${WORK}/never.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "expected exit status 1 without a Korean font, got ${rc}: ${out}${err}")
endif()
if(NOT err MATCHES "fonts-nanum" OR NOT err MATCHES "apt-get install")
  message(FATAL_ERROR "the message should name fonts-nanum and the apt-get command: ${err}")
endif()
if(EXISTS ${WORK}/never.png)
  message(FATAL_ERROR "no screenshot should be written without a font")
endif()
