# Warm frames allocate nothing: the frame benchmarks (a thousand nodes, the title screen with an
# effect a frame, the busy battle drawn and stepped alone, and each screen --screen shows) run
# briefly and every one must report allocs_per_frame=0.
set(names ThousandNodeFrame GameSceneFrame BusyBattleFrame BusyBattleStep ScreenFrame/title ScreenFrame/battle)
execute_process(COMMAND ${BENCH} "--benchmark_filter=^BM_(ThousandNodeFrame|GameSceneFrame|BusyBattle|ScreenFrame/)"
                        --benchmark_min_time=0.02
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the bench exited with ${rc}: ${out}${err}")
endif()
foreach(name IN LISTS names)
  if(NOT out MATCHES "BM_${name}[/ ][^\n]* allocs_per_frame=")
    message(FATAL_ERROR "BM_${name} reported no allocation count: ${out}${err}")
  endif()
endforeach()
string(REGEX MATCHALL "BM_[^ \n]+[^\n]* allocs_per_frame=[^ \n]+" reports "${out}")
foreach(report IN LISTS reports)
  if(NOT report MATCHES " allocs_per_frame=0$")
    message(FATAL_ERROR "a warm frame allocated: ${report}")
  endif()
endforeach()
