# `make package`: a Debian package through CPack, its dependencies computed from the
# shared libraries the program links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallbrio)
set(CPACK_PACKAGE_VENDOR "The Tallbrio developers")
set(CPACK_PACKAGE_CONTACT "Tallbrio developers <developers@tallbrio.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small desktop calculator for whole numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "Tallbrio adds, subtracts, multiplies and divides two whole numbers and
takes square roots, in a small Qt window with a Norwegian interface.
Quotients and roots are shown with up to fifteen significant digits and
the decimal mark of the regional settings; the status line shows the time
and a description of the control under the pointer.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# A package is built for the Debian release it is built on: its dependencies are that
# release's Qt and C library. The version says which release, as Debian's own stable updates
# do (0.1.0+deb12): the build for 12 sorts below the one for 13, so upgrading the system
# upgrades the package too, and the file names (tallbrio_0.1.0+deb12_amd64.deb) differ.
if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release os_release_id REGEX "^ID=")
    file(STRINGS /etc/os-release os_release_version REGEX "^VERSION_ID=")
    string(REGEX REPLACE "^ID=\"?([^\"]*)\"?$" "\\1" os_release_id "${os_release_id}")
    string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" os_release_version "${os_release_version}")
endif()
# Testing and unstable have no VERSION_ID; their build carries no release.
if(os_release_id STREQUAL "debian" AND os_release_version MATCHES "^[0-9]+$")
    set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}+deb${os_release_version}")
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tallbrio/tallbrio")
# Debian's defaults for installed files, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
