# The web build's own tests: its fonts, and the built site driven in a real browser.
add_test(NAME web.fonts_subset_draw_every_screen_alike
  COMMAND ${CMAKE_SOURCE_DIR}/tests/web/fonts_subset.sh $<TARGET_FILE:minodungeon> ${CMAKE_CURRENT_BINARY_DIR}/web-fonts-test)
set_tests_properties(web.fonts_subset_draw_every_screen_alike PROPERTIES LABELS web TIMEOUT 300)

# The browser tests drive the site tools/web-build writes, in Debian's chromium through the pinned
# playwright-core. A tree without the web build tests its fonts only.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/web-build)
  set(MINO_WEB_SITE ${CMAKE_CURRENT_BINARY_DIR}/web-site)
  set(MINO_WEB_DRIVER ${CMAKE_CURRENT_BINARY_DIR}/web-driver)
  # Without emscripten (which ./test installs) the site and its browser tests say they skip.
  add_test(NAME web.site_build COMMAND sh -c "command -v emcc >/dev/null || { echo 'SKIPPED: no emscripten: tools/ensure-packages installs it'; exit 0; }; exec ${CMAKE_SOURCE_DIR}/tools/web-build ${MINO_WEB_SITE}")
  set_tests_properties(web.site_build PROPERTIES FIXTURES_SETUP web-site LABELS web TIMEOUT 1800
    SKIP_REGULAR_EXPRESSION "SKIPPED:")
  add_test(NAME web.driver_install COMMAND ${CMAKE_SOURCE_DIR}/tests/web/install-driver.sh ${MINO_WEB_DRIVER})
  set_tests_properties(web.driver_install PROPERTIES FIXTURES_SETUP web-driver LABELS web TIMEOUT 300)
  function(mino_browser_test name)
    set(environment MINO_SITE=${MINO_WEB_SITE} MINO_DESKTOP=$<TARGET_FILE:minodungeon>
      MINO_WORK=${CMAKE_CURRENT_BINARY_DIR}/web-test/${name} MINO_WEB_MODULES=${MINO_WEB_DRIVER})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "web-site;web-driver" LABELS web TIMEOUT 240
      ENVIRONMENT "${environment}" SKIP_REGULAR_EXPRESSION "SKIPPED:")
  endfunction()
  foreach(case first_screen touch_card save_reload save_failed back_key)
    add_test(NAME web.browser.${case} COMMAND node --test ${CMAKE_SOURCE_DIR}/tests/web/${case}.test.mjs)
    mino_browser_test(web.browser.${case})
  endforeach()
  add_test(NAME web.measurements COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/measure.mjs)
  mino_browser_test(web.measurements)
endif()
