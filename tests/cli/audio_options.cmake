# --export-audio DIR writes the three music tracks and every sound effect as WAV files anyone can
# listen to: each a RIFF/WAVE file, each track at least 30 s long before it loops. A path that is
# not a folder is refused with a message. --headless says once that the game runs silent.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${PROGRAM} --export-audio ${WORK}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--export-audio exited with ${rc}: ${out}${err}")
endif()
set(tracks music0-menu music1-battle music2-gameover)
set(clips sfx0-button sfx1-powerup sfx2-screen sfx3-lockpick sfx4-lockbreak sfx5-land sfx6-chime sfx7-info sfx8-alarm
  whoosh)
# 16-bit mono at 22050 Hz: 30 s of sound is this many bytes after the 44-byte header.
math(EXPR thirtySeconds "30 * 22050 * 2 + 44")
foreach(name ${tracks} ${clips})
  set(wav ${WORK}/${name}.wav)
  if(NOT EXISTS ${wav})
    message(FATAL_ERROR "--export-audio wrote no ${name}.wav: ${out}")
  endif()
  file(READ ${wav} header LIMIT 12 HEX)
  if(NOT header MATCHES "^52494646........57415645$")  # "RIFF", the size, "WAVE"
    message(FATAL_ERROR "${name}.wav is not a WAV file: ${header}")
  endif()
  file(SIZE ${wav} size)
  list(FIND tracks ${name} isTrack)
  if(NOT isTrack EQUAL -1 AND size LESS thirtySeconds)
    message(FATAL_ERROR "the track ${name} is shorter than 30 s (${size} bytes)")
  endif()
  if(size LESS_EQUAL 44)
    message(FATAL_ERROR "${name}.wav holds no sound")
  endif()
endforeach()

file(WRITE ${WORK}/not-a-folder "")
execute_process(COMMAND ${PROGRAM} --export-audio ${WORK}/not-a-folder
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(rc EQUAL 0 OR NOT err MATCHES "cannot write")
  message(FATAL_ERROR "a file in the way should be refused with a message, got ${rc}: ${out}${err}")
endif()

execute_process(COMMAND ${PROGRAM} --headless --frames 1 --save-dir ${WORK}/saves
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
string(REGEX MATCHALL "runs silent" said "${err}")
list(LENGTH said times)
if(NOT rc EQUAL 0 OR NOT times EQUAL 1)
  message(FATAL_ERROR "--headless should run and say once that it is silent, got ${rc}: ${out}${err}")
endif()
file(REMOVE_RECURSE ${WORK})
