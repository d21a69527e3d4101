# Turns the manual's groff source into a PDF: cmake -DGROFF=... -DPS2PDF=...
# -DSOURCE=zolm.man -DOUTPUT=zolm.pdf -P MakeManual.cmake
set(_ps "${OUTPUT}.ps")
execute_process(COMMAND "${GROFF}" -man -Tps "${SOURCE}" OUTPUT_FILE "${_ps}" RESULT_VARIABLE _groff)
if(NOT _groff EQUAL 0)
  message(FATAL_ERROR "groff failed on ${SOURCE}: ${_groff}")
endif()
execute_process(COMMAND "${PS2PDF}" "${_ps}" "${OUTPUT}" RESULT_VARIABLE _ps2pdf)
file(REMOVE "${_ps}")
if(NOT _ps2pdf EQUAL 0)
  message(FATAL_ERROR "ps2pdf failed on ${_ps}: ${_ps2pdf}")
endif()
