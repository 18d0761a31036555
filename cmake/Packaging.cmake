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
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/tallbrio/tallbrio")
# Debian's defaults for installed files, whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
