# With no Korean font installed, start-up must stop with a message naming the package.
# A fontconfig setup that knows no fonts stands in for a machine without fonts-nanum.
include(${CMAKE_CURRENT_LIST_DIR}/expect_refusal.cmake)
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/fonts.conf "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>${WORK}/cache</cachedir></fontconfig>\n")
expect_refusal("start-up without a Korean font"
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY FONTCONFIG_FILE=${WORK}/fonts.conf ${PROGRAM} --screenshot ${WORK}/never.png
  SAYING "fonts-nanum" "apt-get install")
if(EXISTS ${WORK}/never.png)
  message(FATAL_ERROR "no screenshot should be written without a font")
endif()
