# Installs BUILD into PREFIX and fails on every expected file that is not there.
#   cmake -DBUILD=build -DPREFIX=folder -P check_install_tree.cmake
set(expected
    bin/vopralis
    bin/vopralis-tool
    bin/vopralis-run
    lib/vopralis/vopralis-picture
    lib/vopralis/libvopralis_print_dialog.so
    share/vopralis/vopralis.hlp
    share/vopralis/samples/Answer/Геометрия.txt
    share/vopralis/samples/Answer/Природоведение.txt
    "share/vopralis/samples/Answer/Русский язык.dat"
    share/vopralis/samples/Picture/angle.jpg
    share/vopralis/samples/Picture/circle.jpg
    share/vopralis/samples/Picture/triangle.bmp
    share/applications/vopralis.desktop
    share/applications/vopralis-run.desktop
    share/mime/packages/vopralis.xml
    share/metainfo/org.vopralis.vopralis.metainfo.xml
    share/man/man1/vopralis.1.gz
    share/man/man1/vopralis-tool.1.gz
    share/man/man1/vopralis-run.1.gz
    share/doc/vopralis/copyright
    share/doc/vopralis/changelog.gz)
foreach(size 16 22 24 32 48 64 128 256)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/vopralis.png)
endforeach()

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "cmake --install failed:\n${errors}")
endif()

set(missing)
foreach(file IN LISTS expected)
    if(NOT EXISTS "${PREFIX}/${file}" OR IS_DIRECTORY "${PREFIX}/${file}")
        list(APPEND missing "${file}")
    endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(LENGTH installed count)
if(missing)
    list(JOIN missing "\n  " text)
    message(FATAL_ERROR "not installed:\n  ${text}")
endif()
message("${count} files installed, every expected one among them")
file(REMOVE_RECURSE ${PREFIX})
