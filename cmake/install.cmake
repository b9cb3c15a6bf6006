# Installing: the two programs in bin, their data in share/vellumark (found
# from the executables as ../share/vellumark), and what the desktop needs to
# list the program, know its scene files and show their thumbnails.
# `cpack -G DEB` in the build folder makes the Debian package of the same.

include(GNUInstallDirs)

install(TARGETS vellumark vellumark-render RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The artwork assetgen draws beside the executables, and the help.
set(data_dir ${CMAKE_INSTALL_DATADIR}/vellumark)
foreach(folder Models "Design Images" "Software Box" Textures Thumbs Sequences Res Help Icons)
  install(DIRECTORY "${CMAKE_BINARY_DIR}/bin/${folder}" DESTINATION ${data_dir})
endforeach()

foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/bin/Icons/${size}x${size}/vellumark.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/vellumark.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/vellumark-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME vellumark.xml)
install(FILES packaging/vellumark.thumbnailer DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vellumark")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Turns flat cover artwork into 3D product pictures and videos")
set(CPACK_PACKAGE_FILE_NAME vellumark_${PROJECT_VERSION}_amd64)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Vellumark developers <vellumark@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the programs link are found by dpkg-shlibdeps; the Qt window
# system plugin, the Mesa drivers and a font are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "ffmpeg, fonts-liberation2")
set(CPACK_STRIP_FILES ON)
include(CPack)
