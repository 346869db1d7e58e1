# Runs the floors' check on copies of a small tree of three floors (tests/data/layers), each
# with one fault planted, and expects it to fail with that fault's exact line; the tree as it
# is, and the trees with a harmless change, pass.
#
#   cmake -DCHECK=check-layers.cmake -DFIXTURE=tests/data/layers -DWORK=folder -P planted_faults.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# A fresh copy of the fixture, as tree.
macro(fresh_tree name)
    set(tree ${WORK}/${name})
    file(REMOVE_RECURSE ${tree})
    file(COPY ${FIXTURE}/ DESTINATION ${tree})
endmacro()

include(${CMAKE_CURRENT_LIST_DIR}/expect_check.cmake)

fresh_tree(clean)
expect_check(clean "")

# The fault that the check is for: a folder reaches a floor above its own. Comments and
# Qt's headers are no includes of a folder.
fresh_tree(upward)
file(WRITE ${tree}/low/climbing.cpp [[
// #include "high/high.h" would climb; so does the line below.
#include <QtCore/QString>
#include "low/low.h"

  #  include "high/high.h"
]])
expect_check(upward "low/climbing.cpp:5: folder low may not include from high")

# A floor below that the row does not name is no more allowed.
fresh_tree(skipping)
file(APPEND ${tree}/high/high.h "#include \"low/low.h\"\n")
expect_check(skipping "high/high.h:8: folder high may not include from low")

fresh_tree(unlisted)
file(WRITE ${tree}/extra/extra.h "#pragma once\n")
expect_check(unlisted "extra/: a folder with sources that layers.cmake does not list")

fresh_tree(missing)
file(REMOVE_RECURSE ${tree}/mid)
expect_check(missing "layers.cmake: folder mid does not exist")

fresh_tree(optional_missing)
file(REMOVE_RECURSE ${tree}/mid)
file(APPEND ${tree}/layers.cmake "set(VOPRALIS_OPTIONAL_LAYERS mid)\n")
expect_check(optional_missing "")

fresh_tree(table_climbing)
file(APPEND ${tree}/layers.cmake "set(VOPRALIS_LAYER_low high)\n")
expect_check(table_climbing "layers.cmake: folder low may not use high, which is not below it")

fresh_tree(map_order)
file(READ ${tree}/README.md readme)
string(REPLACE "| `mid/` | the middle | `low/` |\n| `high/` | the top | `mid/` |"
    "| `high/` | the top | `mid/` |\n| `mid/` | the middle | `low/` |" readme "${readme}")
file(WRITE ${tree}/README.md "${readme}")
expect_check(map_order "README.md: the map lists low high mid, layers.cmake low mid high")

# A build folder inside the tree holds generated sources of no floor.
fresh_tree(build_folder)
file(WRITE ${tree}/build/CMakeCache.txt "")
file(WRITE ${tree}/build/generated.cpp "#include \"high/high.h\"\n")
expect_check(build_folder "")

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
