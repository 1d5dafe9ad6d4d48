# `cmake --install` into a staging root; the installed program must run from there on the assets
# installed beside it, not on the source tree it was built from.
set(root ${WORK}/root)
set(prefix /opt/minodungeon)
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed with ${rc}: ${out}${err}")
endif()
set(installed ${root}${prefix})
foreach(file ${BINDIR}/minodungeon ${ASSETDIR}/content/tokens.json ${DATADIR}/applications/minodungeon.desktop
             ${DATADIR}/icons/hicolor/256x256/apps/minodungeon.png)
  if(NOT EXISTS ${installed}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${installed}/${BINDIR}/minodungeon --check-content
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed --check-content exited with ${rc}: ${out}${err}")
endif()
string(FIND "${out}" "folder ${installed}/${ASSETDIR}/content\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed program should read ${installed}/${ASSETDIR}/content, printed:\n${out}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        ${installed}/${BINDIR}/minodungeon --screenshot ${WORK}/shot.png
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/shot.png)
  message(FATAL_ERROR "the installed --screenshot exited with ${rc}: ${out}${err}")
endif()

# The desktop entry names the installed program and icon.
file(READ ${installed}/${DATADIR}/applications/minodungeon.desktop entry)
foreach(line "Exec=minodungeon" "Icon=minodungeon" "Type=Application")
  string(FIND "${entry}" "${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the desktop entry lacks '${line}'")
  endif()
endforeach()

# With a catalogue missing from the installed assets the program says which, rather than reading
# the source tree's copy.
file(REMOVE ${installed}/${ASSETDIR}/content/tokens.json)
execute_process(COMMAND ${installed}/${BINDIR}/minodungeon --check-content
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
string(FIND "${err}" "tokens.json" named)
if(rc EQUAL 0 OR named EQUAL -1)
  message(FATAL_ERROR "without the installed tokens.json --check-content exited with ${rc}: ${out}${err}")
endif()
