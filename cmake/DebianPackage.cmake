# The Debian package of the installed layout (cpack -G DEB; tools/make-deb runs it on a Release
# build). It installs under /usr: the program and its maps in /usr/lib/map-utility/, which its
# users cannot write, so each user calibrates in a map folder of their own (see README.md).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME map-utility)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Calibrate the zero point and scale of world-map backgrounds")
set(CPACK_PACKAGE_DESCRIPTION
    "A map is an image of 635 x 292 pixels and a calibration file beside it: the pixel at
which longitude 0 and latitude 0 fall, and how many pixels one degree covers. The tool
lists the maps of a folder, draws crosses at the places typed in and sample routes between
world cities, and moves the zero point until the marks sit right, then writes the corrected
calibration back.")
set(MAP_UTILITY_MAINTAINER "Vantorra <maintainers@vantorra.invalid>"
    CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${MAP_UTILITY_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program links (Qt 6 Widgets, Gui and Core, TurboJPEG, the C++ run time)
# as dpkg-shlibdeps finds them, under the names and versions of the distribution built on.
# What is loaded or read instead of linked is named here: the platform plugins that show the
# window, and the font it is laid out for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
include(CPack)
