# make windows: Tallbrio-VERSION-win32.msi beside the zip, built with msitools' wixl from
# win32/Tallbrio.wxs by win32/make_msi.py, which stages the sources (wixl takes them by
# relative name), names the product and package codes after the version and the content,
# and gives the summary and the cabinet the source date instead of the build's time.
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
# Debian's own Python, which has Debian's olefile.
find_program(DEBIAN_PYTHON3 python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(DEBIAN_PYTHON3)
    execute_process(COMMAND ${DEBIAN_PYTHON3} -c "import olefile"
                    RESULT_VARIABLE olefile_missing OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT WIXL OR NOT MSIBUILD OR NOT DEBIAN_PYTHON3 OR olefile_missing)
    message(STATUS "wixl, msibuild or python3-olefile not found (scripts/install-deps windows installs them): no .msi")
    return()
endif()
set(TALLBRIO_MSI ${PROJECT_BINARY_DIR}/Tallbrio-${PROJECT_VERSION}-win32.msi)
set(msi_sources ${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.ico ${CMAKE_CURRENT_SOURCE_DIR}/Tallbrio.wxs)
add_custom_command(OUTPUT ${TALLBRIO_MSI}
    COMMAND ${DEBIAN_PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/make_msi.py ${TALLBRIO_MSI}
            ${PROJECT_BINARY_DIR}/msi ${PROJECT_VERSION} ${TALLBRIO_SOURCE_DATE_EPOCH}
            ${WIXL} ${MSIBUILD} $<TARGET_FILE:Tallbrio> ${msi_sources}
    DEPENDS Tallbrio ${msi_sources} ${CMAKE_CURRENT_SOURCE_DIR}/make_msi.py
    COMMENT "Building the installer with wixl"
    VERBATIM)
add_custom_target(windows_msi ALL DEPENDS ${TALLBRIO_MSI})
