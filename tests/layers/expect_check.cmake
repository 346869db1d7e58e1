# The one step of the tests of a tree check (CHECK, a script run with cmake -P): runs it on the
# tree WORK/name and appends to `failures` what differs from the expected outcome.

# expected is the one fault it must report, or empty when it must pass.
function(expect_check name expected)
    execute_process(COMMAND ${CMAKE_COMMAND} -DVOPRALIS_SOURCE_DIR=${WORK}/${name} -P ${CHECK}
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    # The faults come first, one a line, then CMake's own report of the failure.
    string(FIND "${output}" "CMake Error" report)
    string(SUBSTRING "${output}" 0 ${report} faults)
    if(expected STREQUAL "")
        if(NOT result EQUAL 0)
            string(APPEND failures "${name}: expected to pass, got:\n${output}\n")
        endif()
    elseif(result EQUAL 0 OR NOT faults STREQUAL "${expected}\n")
        string(APPEND failures "${name}: expected exactly\n${expected}\ngot (exit ${result}):\n${output}\n")
    endif()
    set(failures "${failures}" PARENT_SCOPE)
endfunction()
