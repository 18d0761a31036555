# make windows: Tallbrio-VERSION-win32.msi beside the zip, built with msitools' wixl from
# win32/Tallbrio.wxs. wixl takes its sources by relative name, so they are staged in one
# folder first; msibuild then adds what wixl's subset of the WiX language cannot say.
find_program(WIXL wixl)
find_program(MSIBUILD msibuild)
if(NOT WIXL OR NOT MSIBUILD)
    message(STATUS "wixl or msibuild not found (scripts/install-deps windows installs them): no .msi")
    return()
endif()
set(TALLBRIO_MSI ${PROJECT_BINARY_DIR}/Tallbrio-${PROJECT_VERSION}-win32.msi)
set(msi_stage ${PROJECT_BINARY_DIR}/msi)
file(MAKE_DIRECTORY ${msi_stage})
# Each component is installed in one context only: for the user unless ALLUSERS is set. Both
# conditions hold when removing, since Wine's msiexec leaves a component whose condition
# fails then, and ALLUSERS is not given to an uninstall.
set(msi_fixups
    "UPDATE `Component` SET `Condition` = 'NOT ALLUSERS OR REMOVE' WHERE `Component` = 'UserProgram'"
    "UPDATE `Component` SET `Condition` = 'ALLUSERS OR REMOVE' WHERE `Component` = 'MachineProgram'")
set(msi_queries)
foreach(query IN LISTS msi_fixups)
    list(APPEND msi_queries -q "${query}")
endforeach()
add_custom_command(OUTPUT ${TALLBRIO_MSI}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:Tallbrio> ${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.ico
            ${CMAKE_CURRENT_SOURCE_DIR}/Tallbrio.wxs ${msi_stage}
    COMMAND ${WIXL} -D Version=${PROJECT_VERSION} -o Tallbrio.msi Tallbrio.wxs
    COMMAND ${MSIBUILD} Tallbrio.msi ${msi_queries}
    COMMAND ${CMAKE_COMMAND} -E copy Tallbrio.msi ${TALLBRIO_MSI}
    WORKING_DIRECTORY ${msi_stage}
    DEPENDS Tallbrio ${CMAKE_CURRENT_SOURCE_DIR}/MAINICON.ico ${CMAKE_CURRENT_SOURCE_DIR}/Tallbrio.wxs
    COMMENT "Building the installer with wixl"
    VERBATIM)
add_custom_target(windows_msi ALL DEPENDS ${TALLBRIO_MSI})
