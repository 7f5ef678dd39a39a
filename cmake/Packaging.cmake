# The Debian package (cpack -G DEB). The program keeps the folder the original used,
# /opt/Norvale_SP, where the Manual command opens the manual; the launcher, the report
# command, the desktop entry and the icon are linked into /usr.
set(KELVRA_PACKAGE_PREFIX /opt/Norvale_SP)
set(KELVRA_PROGRAM_NAME kelvra)

# The programs link only system libraries: no run path ($ORIGIN, which Qt's project setup
# asks for, could not even be written into a binary linked without one).
set_target_properties(kelvra PROPERTIES INSTALL_RPATH "")
install(TARGETS kelvra RUNTIME DESTINATION bin)

# /usr/bin/kelvra is the launcher, which starts the program in the user's own folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/kelvra-launch.in
    ${PROJECT_BINARY_DIR}/packaging/kelvra-launch @ONLY)
install(PROGRAMS ${PROJECT_BINARY_DIR}/packaging/kelvra-launch DESTINATION bin)

# Links into /usr are relative, so that an unpacked package also works in its own folder.
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging/usr-bin)
file(CREATE_LINK ../..${KELVRA_PACKAGE_PREFIX}/bin/kelvra-launch
    ${PROJECT_BINARY_DIR}/packaging/usr-bin/kelvra SYMBOLIC)
file(CREATE_LINK ../..${KELVRA_PACKAGE_PREFIX}/bin/kelvra-report
    ${PROJECT_BINARY_DIR}/packaging/usr-bin/kelvra-report SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/packaging/usr-bin/kelvra DESTINATION /usr/bin)
install(FILES packaging/kelvra.desktop DESTINATION /usr/share/applications)
install(FILES packaging/kelvra.svg DESTINATION /usr/share/icons/hicolor/scalable/apps)

# The manual, where the Manual command opens it.
if(TARGET manual)
    install(FILES ${KELVRA_MANUAL_PDF} DESTINATION .)
endif()

# What other developers add later: the report command.
if(TARGET kelvra-report)
    set_target_properties(kelvra-report PROPERTIES INSTALL_RPATH "")
    install(TARGETS kelvra-report RUNTIME DESTINATION bin)
    install(FILES ${PROJECT_BINARY_DIR}/packaging/usr-bin/kelvra-report DESTINATION /usr/bin)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvra)
set(CPACK_PACKAGE_VENDOR "Norvale")
set(CPACK_PACKAGE_CONTACT "Norvale SP support <support@norvale.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Veltrin SP manager for wireless temperature and humidity sensors")
set(CPACK_PACKAGE_DESCRIPTION
    "The operators' window onto a wireless temperature and humidity monitoring installation:\
 real-time readings, hourly and monthly logs and graphs, exception reports and daily sign-out,\
 from a MySQL/MariaDB or Microsoft SQL Server database; with the kelvra-report command for\
 unattended PDF, CSV and JSON reports.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${KELVRA_PACKAGE_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Named as well as found by dpkg-shlibdeps: what is loaded at run time (plugins, ODBC drivers,
# fonts) is invisible to it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), \
libqt6widgets6 (>= 6.4), libqt6network6 (>= 6.4), libqt6printsupport6 (>= 6.4), \
libqt6sql6 (>= 6.4), libqt6sql6-sqlite (>= 6.4), libqt6charts6 (>= 6.4), libqt6svg6 (>= 6.4), \
libmariadb3, libodbc2, unixodbc, odbcinst, odbc-mariadb, tdsodbc, \
fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "freetds-bin, sqlite3, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${PROJECT_SOURCE_DIR}/packaging/postinst)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
# Only what install() names; no debug information in the package.
set(CPACK_STRIP_FILES ON)
include(CPack)
