# The game as a web page (emcmake with the libraries of tools/web/build-libs.sh on
# CMAKE_PREFIX_PATH): engine/sdl without librsvg, cairo, fontconfig, OpenAL Soft, the desktop's
# frame loop and its clipboard share, plus engine/web, which stands in for them in a browser. The
# linker writes index.js, index.wasm and index.data (the art and the fonts) into the build folder;
# tools/web/build.sh adds the page.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
set(ZARNELO_WEB_FONTS "" CACHE PATH "the folder of the dejavu and comfortaa font folders (/usr/share/fonts/truetype)")

file(GLOB_RECURSE ENGINE_SDL_SOURCES CONFIGURE_DEPENDS engine/sdl/*.cpp engine/web/*.cpp)
list(REMOVE_ITEM ENGINE_SDL_SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine/sdl/RsvgArt.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/engine/sdl/FontFinder.cpp ${CMAKE_CURRENT_SOURCE_DIR}/engine/sdl/Run.cpp
     ${CMAKE_CURRENT_SOURCE_DIR}/engine/sdl/OpenALSoft.cpp ${CMAKE_CURRENT_SOURCE_DIR}/engine/sdl/DesktopDevice.cpp)
add_library(zarnelo_engine_sdl STATIC ${ENGINE_SDL_SOURCES})
target_link_libraries(zarnelo_engine_sdl PUBLIC zarnelo_engine
  PRIVATE SDL2_ttf::SDL2_ttf-static SDL2_image::SDL2_image-static SDL2::SDL2-static freetype PNG::PNG JPEG::JPEG)

add_executable(zarnelo main.cpp)
set_target_properties(zarnelo PROPERTIES OUTPUT_NAME index SUFFIX .js)
target_link_libraries(zarnelo PRIVATE zarnelo_game zarnelo_engine_sdl)
target_compile_definitions(zarnelo PRIVATE ZARNELO_DATA_FROM_EXECUTABLE="../share")
# Files the page keeps: the art and the station list where the game looks for its data (beside
# "/", where the page has its executable), the fonts where engine/web's font finder looks.
target_link_options(zarnelo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js -lopenal
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','ccall','UTF8ToString']"
  "--preload-file=${CMAKE_SOURCE_DIR}/assets@/share/zarnelo"
  "--preload-file=${ZARNELO_WEB_FONTS}/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "--preload-file=${ZARNELO_WEB_FONTS}/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf"
  "--preload-file=${ZARNELO_WEB_FONTS}/comfortaa/Comfortaa-Regular.ttf@/fonts/Comfortaa.ttf"
  "--preload-file=${ZARNELO_WEB_FONTS}/comfortaa/Comfortaa-Bold.ttf@/fonts/Comfortaa-Bold.ttf"
  "--pre-js=${CMAKE_CURRENT_SOURCE_DIR}/engine/web/page.js")
set_property(TARGET zarnelo APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/engine/web/page.js)
