# A game recorded by the desktop program replays in the web build's program under Node to the very
# state the desktop's replay of it ends in: the rules give the same result compiled for both.
# The event logs, compared too, show where the two went apart if they ever do.
#   -DPROGRAM=desktop program -DNODE_PROGRAM=build/web/minodungeon-node.js -DWORK=folder
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
find_program(EMCC emcc)
if(NOT EMCC)
  message("SKIPPED: no emscripten to build the web's program with: tools/ensure-packages installs it")
  return()
endif()
find_program(NODE node)
if(NOT NODE)
  message(FATAL_ERROR "no node to run ${NODE_PROGRAM} with")
endif()
if(NOT EXISTS ${NODE_PROGRAM})
  message(FATAL_ERROR "no web build's Node program at ${NODE_PROGRAM}: tools/web-build --programs makes it")
endif()
function(run what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${what} failed (${rc}): ${out}${err}")
  endif()
endfunction()
# A whole run, then a battle against the endless climb's rule, so that cards, skills, artifacts and
# rewards all play.
foreach(game "run;alice;11" "battle;infi;5")
  list(GET game 0 mode)
  list(GET game 1 opponent)
  list(GET game 2 seed)
  set(tape ${WORK}/${mode}-${opponent}.tape)
  run("recording on the desktop" ${PROGRAM} --headless --autoplay 1 --mode ${mode} --opponent ${opponent}
    --seed ${seed} --record ${tape})
  foreach(side desktop node)
    set(program ${PROGRAM})
    if(side STREQUAL node)
      set(program ${NODE} ${NODE_PROGRAM})
    endif()
    run("replaying on ${side}" ${program} --headless --replay ${tape}
      --dump-state ${WORK}/${mode}-${side}.json --log-events ${WORK}/${mode}-${side}.events)
  endforeach()
  foreach(kind events json)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${mode}-desktop.${kind} ${WORK}/${mode}-node.${kind}
      RESULT_VARIABLE differ)
    if(differ)
      message(FATAL_ERROR "the ${mode} replayed under Node differs from the desktop's: "
        "${WORK}/${mode}-desktop.${kind} and ${WORK}/${mode}-node.${kind}")
    endif()
  endforeach()
  file(SIZE ${WORK}/${mode}-node.events size)
  message("${mode} against ${opponent}: the same ${size} bytes of events and the same state on both")
endforeach()
