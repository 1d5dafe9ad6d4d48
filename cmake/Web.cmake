# The web build (Emscripten): the libraries tools/web-deps built from Debian's sources, given the
# names the desktop build finds its own under, and the two programs linked from the same objects:
# the page's (game.js, game.wasm) and Node's, for headless runs and replays (minodungeon-node.js).
set(MINO_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Where tools/web-deps installed the web's libraries")
if(NOT EXISTS ${MINO_WEB_PREFIX}/lib/libSDL2.a)
  message(FATAL_ERROR "The web's libraries are not built in ${MINO_WEB_PREFIX}: run tools/web-deps first")
endif()
set(web_lib ${MINO_WEB_PREFIX}/lib)

# Header-only libraries, linked in from Debian's packages by tools/web-deps.
foreach(target nlohmann_json::nlohmann_json CLI11::CLI11)
  add_library(${target} INTERFACE IMPORTED)
  target_include_directories(${target} SYSTEM INTERFACE ${MINO_WEB_PREFIX}/include)
endforeach()
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${web_lib}/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${MINO_WEB_PREFIX}/include)
add_library(ZLIB::ZLIB STATIC IMPORTED)
set_target_properties(ZLIB::ZLIB PROPERTIES IMPORTED_LOCATION ${web_lib}/libz.a
  INTERFACE_INCLUDE_DIRECTORIES ${MINO_WEB_PREFIX}/include)
# No threads in the page: nothing of ours may need one there.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${MINO_WEB_PREFIX}/include/SDL2 ${MINO_WEB_PREFIX}/include)
target_link_libraries(PkgConfig::SDL2 INTERFACE ${web_lib}/libSDL2_ttf.a ${web_lib}/libSDL2_image.a
  ${web_lib}/libSDL2_mixer.a ${web_lib}/libfreetype.a ${web_lib}/libpng16.a ${web_lib}/libz.a ${web_lib}/libSDL2.a)

# The web's C++ library predates <coroutine> and std::bit_cast (compat/ gives both). Exceptions
# are caught as on the desktop (start-up errors name their file, a busy save is refused). A
# sequence resuming the one it waited on is a tail call, which clang 14 needs the wasm feature for.
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/src/engine/web/compat)
add_compile_options(-fexceptions -mtail-call)
# -Os: small to download, and clang 14 crashes at -O2 and -O3 while splitting one of our coroutines.
set(CMAKE_CXX_FLAGS_RELEASE "-Os -DNDEBUG")
add_link_options(-fexceptions -mtail-call)
# emcc's optimiser runs on Node and needs Debian's acorn, which Node does not look for by itself.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# A file of src/engine/web stands in for the file of the same name in the engine's or its SDL
# backend's sources; the web's files all go into the backend (the linker finds them either way).
function(mino_web_sources engine_out sdl_out)
  file(GLOB web CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/web/*.cpp)
  set(engine ${${engine_out}})
  set(sdl ${${sdl_out}})
  foreach(w IN LISTS web)
    get_filename_component(name ${w} NAME)
    list(FILTER engine EXCLUDE REGEX "/${name}$")
    list(FILTER sdl EXCLUDE REGEX "/${name}$")
  endforeach()
  set(${engine_out} ${engine} PARENT_SCOPE)
  set(${sdl_out} ${sdl} ${web} PARENT_SCOPE)
endfunction()

# Link flags of both programs: memory grows as the game needs (it starts small), the file system
# the save store writes through, and the options of the JavaScript around them.
set(MINO_WEB_COMMON_LINK -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain])

# The page's program, for tools/web-build: its data (assets and fonts) is packaged apart (the file
# system is kept for its loader); SDL's sound calls two of emscripten's functions from JavaScript.
function(mino_web_programs)
  # In a file: the names start with '$', which the shell running the link would expand.
  set(sdl_functions ${CMAKE_BINARY_DIR}/sdl-js-functions.json)
  file(WRITE ${sdl_functions} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
  add_executable(minodungeon_page ${APP_SOURCES})
  target_link_libraries(minodungeon_page PRIVATE game engine_sdl CLI11::CLI11)
  set_target_properties(minodungeon_page PROPERTIES OUTPUT_NAME game SUFFIX .js)
  target_link_options(minodungeon_page PRIVATE ${MINO_WEB_COMMON_LINK} -sENVIRONMENT=web -lidbfs.js
    -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0 -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${sdl_functions} --pre-js ${CMAKE_SOURCE_DIR}/src/engine/web/page.js)
  set_property(TARGET minodungeon_page APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/web/page.js)

  add_executable(minodungeon_node ${APP_SOURCES})
  target_link_libraries(minodungeon_node PRIVATE game engine_sdl CLI11::CLI11)
  set_target_properties(minodungeon_node PROPERTIES OUTPUT_NAME minodungeon-node SUFFIX .js)
  target_link_options(minodungeon_node PRIVATE ${MINO_WEB_COMMON_LINK} -sENVIRONMENT=node -sNODERAWFS=1
    -sSINGLE_FILE=1 -sEXIT_RUNTIME=1)
endfunction()
