# Starts the game for a few frames on an off-screen window and checks what a
# start-up leaves in the data folder. -DAPP=... -DRESOURCES=... -DDATA=...
file(REMOVE_RECURSE "${DATA}")
set(ENV{CHIPSTORM_DATA_DIR} "${DATA}")
set(ENV{SDL_VIDEODRIVER} offscreen)
set(ENV{SDL_RENDER_DRIVER} software)
set(ENV{SDL_AUDIODRIVER} dummy)
# EGL and Mesa, which the off-screen driver loads, leak for the process's life and unload before
# a sanitizer build's leak report, so their leaks cannot be suppressed by name.
set(ENV{ASAN_OPTIONS} "detect_leaks=0")
execute_process(COMMAND "${APP}" --resources "${RESOURCES}" --size 270x480 --screenshot "${DATA}/shot.png"
                        --after 0.1
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chipstorm exited with ${result}")
endif()
if(NOT EXISTS "${DATA}/chipstorm.log")
  message(FATAL_ERROR "no chipstorm.log in the data folder after start-up")
endif()
file(READ "${DATA}/chipstorm.log" log)
if(NOT log MATCHES "InitFireBaseAuth")
  message(FATAL_ERROR "the log misses the start-up lines:\n${log}")
endif()
