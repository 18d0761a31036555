# The time every dated thing in the build carries (the resources, the archives' entries,
# the installer), so that two builds of one commit are the same bytes: SOURCE_DATE_EPOCH
# when it is set, else the commit's time, else the date of debian/changelog's last entry
# (a tarball's tree), else 0. Build steps get it as TALLBRIO_SOURCE_DATE_EPOCH.
if(DEFINED ENV{SOURCE_DATE_EPOCH} AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(TALLBRIO_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    set(TALLBRIO_SOURCE_DATE_EPOCH 0)
    # git from the PATH, not found and cached: the build needs no git, a clone has one.
    # Only the project's own repository: a tarball unpacked inside another one is no commit.
    execute_process(COMMAND git rev-parse --show-toplevel
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                    OUTPUT_VARIABLE git_top OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(git_top AND EXISTS "${git_top}")
        file(REAL_PATH "${git_top}" git_top)
        file(REAL_PATH "${PROJECT_SOURCE_DIR}" source_top)
    endif()
    if(git_top AND git_top STREQUAL source_top)
        execute_process(COMMAND git log -1 --format=%ct
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                        RESULT_VARIABLE git_failed ERROR_QUIET)
    endif()
    if(git_top AND git_top STREQUAL source_top AND NOT git_failed
       AND commit_time MATCHES "^[0-9]+$")
        # Configured again after each commit, so that the time follows it.
        execute_process(COMMAND git rev-parse --absolute-git-dir
                        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                        OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        set(TALLBRIO_SOURCE_DATE_EPOCH ${commit_time})
        if(EXISTS "${git_dir}/logs/HEAD")
            set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                         "${git_dir}/logs/HEAD")
        endif()
    elseif(EXISTS ${PROJECT_SOURCE_DIR}/debian/changelog)
        # The trailer of the first entry: " -- Name <mail>  Thu, 01 Jan 2026 12:00:00 +0000".
        file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog trailer REGEX "^ -- " LIMIT_COUNT 1)
        string(REGEX REPLACE "^ -- .*>  " "" changelog_date "${trailer}")
        execute_process(COMMAND date -u -d "${changelog_date}" +%s
                        OUTPUT_VARIABLE changelog_time OUTPUT_STRIP_TRAILING_WHITESPACE
                        ERROR_QUIET)
        if(changelog_time MATCHES "^[0-9]+$")
            set(TALLBRIO_SOURCE_DATE_EPOCH ${changelog_time})
        endif()
    endif()
endif()
message(STATUS "Source date: ${TALLBRIO_SOURCE_DATE_EPOCH}")
