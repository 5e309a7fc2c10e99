# What `make install` and the Debian package put on the system: the program, its manual page,
# the bash completion, and under share/doc/spotentry the README, the licence, the copyright file
# and the changelog. The manual page and the changelog carry the project's version and are
# compressed as Debian wants them (gzip -9n: no name or time stamp, so builds are repeatable).
include(GNUInstallDirs)

set(SPOTENTRY_MAINTAINER "The spotentry authors <spotentry@example.org>"
    CACHE STRING "Maintainer named in the Debian package and its changelog")

set(PACKAGING_DIR ${CMAKE_SOURCE_DIR}/packaging)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PACKAGING_OUT})

add_custom_command(
  OUTPUT ${PACKAGING_OUT}/spotentry.1.gz
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_SOURCE_DIR}/man/spotentry.1
          -DOUT=${PACKAGING_OUT}/spotentry.1 -DVERSION=${PROJECT_VERSION}
          -P ${PACKAGING_DIR}/versioned_manual.cmake
  COMMAND gzip -9nf ${PACKAGING_OUT}/spotentry.1
  DEPENDS ${CMAKE_SOURCE_DIR}/man/spotentry.1 ${PACKAGING_DIR}/versioned_manual.cmake
  COMMENT "Manual page for version ${PROJECT_VERSION}"
  VERBATIM)

configure_file(${PACKAGING_DIR}/changelog.in ${PACKAGING_OUT}/changelog @ONLY)
add_custom_command(
  OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nkf ${PACKAGING_OUT}/changelog
  DEPENDS ${PACKAGING_OUT}/changelog
  VERBATIM)

add_custom_target(spotentry_documents ALL
  DEPENDS ${PACKAGING_OUT}/spotentry.1.gz ${PACKAGING_OUT}/changelog.gz)

install(TARGETS spotentry RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install also drops the compilers' notes, as Debian's own strip step does.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/spotentry\"
      COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${PACKAGING_OUT}/spotentry.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PACKAGING_DIR}/bash-completion/spotentry
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/LICENSE
              ${PACKAGING_DIR}/copyright ${PACKAGING_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package: spotentry_<version>_<arch>.deb, the binary stripped, the dependencies
# worked out by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spotentry)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SPOTENTRY_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "data entry of monthly sunspot observations")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "An 80x25 text-mode program for solar observers. At the end of the month\n"
  "the observer keys in the daily observations: the seeing, the universal\n"
  "time, and the counts of sunspot groups and spots, in total and by\n"
  "hemisphere. Each day is checked as it is typed (groups and spots against\n"
  "the hemisphere counts, the Wolf number against 10 groups + spots) and\n"
  "appended as one fixed-column line to the month's report file.\n"
  ".\n"
  "Without a terminal, four commands read report files: spotentry check lists\n"
  "what is wrong in them, export writes their days as CSV, TSV or JSON,\n"
  "summary gives each month's figures, k against a reference and charts, and\n"
  "network combines many observers' reports into a network's numbers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The tests of the manual page, the completion, `make install`/`make uninstall` and the
# package, in the plain build only (they build their own program without sanitizers). The
# program is built once, as the package builds it: `make package` builds it and the package,
# then the package is checked and `make install AS_PACKAGE=1` installs from the same folder,
# which it finds up to date. Each run reuses the folder.
if(SPOTENTRY_TESTS AND GTest_FOUND AND NOT SPOTENTRY_SANITIZE)
  set(PACKAGE_TESTS ${CMAKE_SOURCE_DIR}/tests/package)
  set(PACKAGE_TEST_BUILD ${CMAKE_BINARY_DIR}/package-test-build)
  cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
  add_test(NAME package.manual_page
           COMMAND ${PACKAGE_TESTS}/manual_page_test.sh $<TARGET_FILE:spotentry>
                   ${CMAKE_SOURCE_DIR}/man/spotentry.1)
  add_test(NAME package.bash_completion
           COMMAND ${PACKAGE_TESTS}/completion_test.sh ${PACKAGING_DIR}/bash-completion/spotentry)
  add_test(NAME package.build
           COMMAND make -s -C ${CMAKE_SOURCE_DIR} package PACKAGE_BUILD=${PACKAGE_TEST_BUILD}
                   JOBS=${cores})
  add_test(NAME package.deb
           COMMAND ${PACKAGE_TESTS}/deb_package_test.sh ${PACKAGE_TEST_BUILD} ${PROJECT_VERSION})
  add_test(NAME package.make_install
           COMMAND ${PACKAGE_TESTS}/make_install_test.sh ${CMAKE_SOURCE_DIR} ${PACKAGE_TEST_BUILD}
                   ${PROJECT_VERSION})
  set_tests_properties(package.build PROPERTIES TIMEOUT 600 FIXTURES_SETUP package_build)
  set_tests_properties(package.deb package.make_install PROPERTIES TIMEOUT 300
                       FIXTURES_REQUIRED package_build)
endif()
