include(GoogleTest)

# add_test_program(<name> <source>... LIBRARIES <library>... [GOOGLETEST] [ALSO_WITHOUT_NARROW_FACES])
#
# Builds the test program <name> from the sources, linked with the libraries, and registers it with CTest in
# the environment that every test of ours runs in: Qt's offscreen platform, so that no display is needed, and
# a time-out of 120 s (under -DSANITIZE_THREAD=ON also qt-tsan.supp beside this file).
#   - A QtTest program is one test, named <name>.
#   - GOOGLETEST: each GoogleTest case is a test of its own, named after the test folder, the suite and the
#     case, a parameterised one's with its instantiation and its label: strictxml.XmlElementReader.
#     StopsAtTheFirstProblem, strictxml.Cases/StrictDocument.IsJudgedWholly/utf8WithByteOrderMark.
#   - ALSO_WITHOUT_NARROW_FACES: the program runs once more, as <name>WithoutNarrowFaces, with fontconfig
#     knowing only the DejaVu faces, as on a machine without the narrow ones the window is laid out for.
#     Only where the DejaVu faces are installed.
#
#   add_test_program(TwipsScaleTest TwipsScaleTest.cpp LIBRARIES window Qt6::Test)
function(add_test_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "GOOGLETEST;ALSO_WITHOUT_NARROW_FACES" "" "LIBRARIES")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE project_options ${arg_LIBRARIES})

  # One variable each: gtest_discover_tests splits every list it is given into separate arguments.
  set(environment QT_QPA_PLATFORM=offscreen)
  set(sanitizerEnvironment)
  if(SANITIZE_THREAD)
    set(sanitizerEnvironment ENVIRONMENT_MODIFICATION
        TSAN_OPTIONS=set:suppressions=${TEST_PROGRAM_DIR}/qt-tsan.supp)
  endif()

  if(arg_GOOGLETEST)
    get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    gtest_discover_tests(${name} TEST_PREFIX "${folder}." DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
                         PROPERTIES TIMEOUT 120 ENVIRONMENT ${environment} ${sanitizerEnvironment})
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}" ${sanitizerEnvironment})
  endif()

  if(arg_ALSO_WITHOUT_NARROW_FACES AND DEJAVU_ONLY_FONTS)
    add_test(NAME ${name}WithoutNarrowFaces COMMAND ${name})
    set_tests_properties(${name}WithoutNarrowFaces PROPERTIES TIMEOUT 120
                         ENVIRONMENT "${environment};FONTCONFIG_FILE=${DEJAVU_ONLY_FONTS}" ${sanitizerEnvironment})
  endif()
endfunction()

set(TEST_PROGRAM_DIR ${CMAKE_CURRENT_LIST_DIR})

# fontconfig's configuration that knows only the DejaVu faces, for ALSO_WITHOUT_NARROW_FACES.
set(dejavuFonts /usr/share/fonts/truetype/dejavu)
set(DEJAVU_ONLY_FONTS)
if(EXISTS ${dejavuFonts})
  set(DEJAVU_ONLY_FONTS ${CMAKE_CURRENT_BINARY_DIR}/dejavu-only/fonts.conf)
  file(WRITE ${DEJAVU_ONLY_FONTS}
       "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>${dejavuFonts}</dir>\n"
       "  <cachedir>${CMAKE_CURRENT_BINARY_DIR}/dejavu-only/cache</cachedir>\n"
       "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n")
endif()
