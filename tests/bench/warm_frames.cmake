# Warm frames allocate nothing: the frame benchmarks (a thousand nodes, the title screen, the busy
# battle drawn and stepped alone) run briefly and every one must report allocs_per_frame=0.
set(names ThousandNodeFrame GameSceneFrame BusyBattleFrame BusyBattleStep)
list(JOIN names "|" filter)
execute_process(COMMAND ${BENCH} "--benchmark_filter=^BM_(${filter})$" --benchmark_min_time=0.02
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bench exited with ${rc}: ${out}${err}")
endif()
foreach(name IN LISTS names)
  if(NOT out MATCHES "BM_${name} [^\n]* allocs_per_frame=([^ \n]+)")
    message(FATAL_ERROR "BM_${name} reported no allocation count: ${out}${err}")
  endif()
  if(NOT CMAKE_MATCH_1 STREQUAL "0")
    message(FATAL_ERROR "BM_${name} allocated ${CMAKE_MATCH_1} times per warm frame: ${out}")
  endif()
endforeach()
