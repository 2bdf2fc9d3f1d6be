# Cuts the cooked pages of one atlas to 256-colour PNGs: flat art survives it unchanged to the eye
# and the pages shrink about five times, which keeps the web download small.
# -DPNGQUANT=<program> -DOUT=<atlas folder> -DNAME=<atlas name>
file(GLOB pages ${OUT}/${NAME}.png ${OUT}/${NAME}_*.png)
foreach(page IN LISTS pages)
  execute_process(COMMAND ${PNGQUANT} --quality 70-95 --speed 3 --force --skip-if-larger --ext .png ${page}
                  RESULT_VARIABLE result)
  # 98 and 99 mean "not worth it": the page stays as cooked.
  if(NOT result EQUAL 0 AND NOT result EQUAL 98 AND NOT result EQUAL 99)
    message(FATAL_ERROR "pngquant failed on ${page}: ${result}")
  endif()
endforeach()
