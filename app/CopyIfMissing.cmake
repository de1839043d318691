# cmake -DSOURCE=... -DTARGET=... -P CopyIfMissing.cmake: copies the file unless the target exists,
# so the values the program wrote into its INI file survive a rebuild.
if(NOT EXISTS "${TARGET}")
    file(COPY_FILE "${SOURCE}" "${TARGET}")
endif()
