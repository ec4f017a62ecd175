# Runs one small sweep on one worker and on three and compares the CSV tables.
file(MAKE_DIRECTORY ${OUT})
foreach(jobs 1 3)
  execute_process(COMMAND ${CLI} balance --resources ${RESOURCES} --chapters 0-1 --modes epic --seeds 2
                          --profiles fresh --jobs ${jobs} --csv ${OUT}/jobs_${jobs}.csv
                  RESULT_VARIABLE rc OUTPUT_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "balance on ${jobs} workers failed: ${rc}")
  endif()
endforeach()
file(READ ${OUT}/jobs_1.csv one)
file(READ ${OUT}/jobs_3.csv three)
if(NOT one STREQUAL three)
  message(FATAL_ERROR "one worker and three give different tables:\n${one}\n${three}")
endif()
