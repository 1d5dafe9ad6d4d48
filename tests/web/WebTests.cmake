# The web build's own tests: its fonts, and the built site driven in a real browser.
add_test(NAME web.fonts_subset_draw_every_screen_alike
  COMMAND ${CMAKE_SOURCE_DIR}/tests/web/fonts_subset.sh $<TARGET_FILE:minodungeon> ${CMAKE_CURRENT_BINARY_DIR}/web-fonts-test)
set_tests_properties(web.fonts_subset_draw_every_screen_alike PROPERTIES LABELS web TIMEOUT 300)
