# The Debian package: `cpack -G DEB` in the build folder writes tintorel_<version>_<arch>.deb.
# Its dependencies are the shared libraries the program links, found by dpkg-shlibdeps, and
# libpipewire, which it opens.
set(CPACK_PACKAGE_NAME tintorel)
set(CPACK_PACKAGE_VENDOR "The Tintorel developers")
set(CPACK_PACKAGE_CONTACT "The Tintorel developers <developers@tintorel.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour picker for the whole screen")
set(CPACK_PACKAGE_DESCRIPTION
    "Tintorel shows the colour under the mouse pointer as a swatch, in a magnifier
and as a code in twelve notations (HEX, RGB, HSV, HSL, HWB, CMYK and more).
A global hotkey captures colours into a list that can be commented, saved as
text, ACO, GPL or HTML, and varied with a mixer, colour wheels and harmonic
colours. The user interface speaks 20 languages.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://tintorel.org)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Opened at run time, when a Wayland session shares the screen, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libpipewire-0.3-0")
# The standard dialogs in the user's language; the Wayland platform of Qt.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, qt6-wayland")
# Files and folders owned by root, with the usual modes.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

include(CPack)
