# Keeps what only Linux (or POSIX) has inside the folders that stand in for the platform: a
# source of any other floor of layers.cmake that includes a header of the tables below, calls
# a function of them, or names a path or an environment variable of them is a fault. Such a
# call goes into core/ (which every floor may use) behind a small function, and into
# docs/windows.md with its Windows counterpart. The tests, the benchmarks and the fuzz targets
# run only here and are free. Comments do not count.
# Prints one line a fault ("file:line: <unistd.h> is Linux-only: ...") and fails if any.
#
#   cmake [-DVOPRALIS_SOURCE_DIR=tree] -P scripts/check-linux-calls.cmake
cmake_minimum_required(VERSION 3.25)

# The folders that stand in for the platform, and those of the floors that never ship.
set(platform_folders core pictures spelling platform)
set(free_folders bench fuzz)

# Headers of POSIX and Linux; one that ends in "/" stands for its whole folder.
set(linux_headers
    unistd.h fcntl.h poll.h pwd.h grp.h dlfcn.h signal.h csignal spawn.h termios.h dirent.h
    malloc.h pthread.h semaphore.h sched.h syslog.h libgen.h glob.h fnmatch.h wordexp.h ftw.h
    execinfo.h netdb.h utime.h
    sys/ linux/ netinet/ arpa/ net/)

# Functions of POSIX and Linux that have no namesake in C++ or Qt, as a call: bare or from the
# global namespace ("::fstat(", not "file.stat(" or "std::signal(").
set(linux_functions
    fork vfork execv execve execvp execl execlp posix_spawn posix_spawnp waitpid wait4 kill
    getuid geteuid getgid getegid getpid getppid setsid chown fchown lchown chmod fchmod umask
    access stat fstat lstat flock lockf fcntl ioctl pipe pipe2 dup dup2 mkfifo mknod symlink
    readlink unlink realpath setrlimit getrlimit prctl mallopt dlopen dlsym dlclose sysconf
    isatty fileno popen pclose getpwuid getpwnam getgrgid getgrgid_r getgrnam sigaction
    sigprocmask)

# Paths of Linux as a string begins with them, and its environment variables as whole strings
# (one that ends in "_" stands for all that begin so).
set(linux_paths /proc/ /dev/ /sys/ /etc/ /usr/ /run/ /tmp/ /var/)
set(linux_variables XDG_ HOME DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS)

if(NOT DEFINED VOPRALIS_SOURCE_DIR)
    cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH VOPRALIS_SOURCE_DIR)
endif()
set(root ${VOPRALIS_SOURCE_DIR})
include(${root}/layers.cmake)

# The tables as alternatives of a regular expression: dots literal, a trailing "/" or "_"
# for the rest of a name.
function(alternatives out rest)
    set(items)
    foreach(item IN LISTS ARGN)
        string(REPLACE "." "[.]" item "${item}")
        if(item MATCHES "[/_]$")
            string(APPEND item "${rest}")
        endif()
        list(APPEND items "${item}")
    endforeach()
    list(JOIN items "|" joined)
    set(${out} "(${joined})" PARENT_SCOPE)
endfunction()
alternatives(headers "[^>]*" ${linux_headers})
alternatives(functions "" ${linux_functions})
alternatives(paths "" ${linux_paths})
alternatives(variables "[A-Z0-9_]*" ${linux_variables})

# Each pattern: its second group is the name reported.
set(include_pattern "(\n[ \t]*#[ \t]*include[ \t]*<)${headers}>")
set(call_pattern "(^|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_]::)${functions}[ \t]*[(]")
set(path_pattern "(\")${paths}")
set(variable_pattern "(\")${variables}\"")

# Appends to faults one line for every match of pattern in text (which starts with a newline,
# so that line n is after the n-th newline), naming it as format says (NAME for the name).
function(report_matches source text pattern format)
    set(lines 0)  # newlines before text
    while(TRUE)
        string(REGEX MATCH "${pattern}" match "${text}")
        if(NOT match)
            break()
        endif()
        set(name "${CMAKE_MATCH_2}")
        string(LENGTH "${CMAKE_MATCH_1}" lead)
        string(FIND "${text}" "${match}" at)
        math(EXPR name_at "${at} + ${lead}")
        string(SUBSTRING "${text}" 0 ${name_at} before)
        string(REGEX REPLACE "[^\n]" "" newlines "${before}")
        string(LENGTH "${newlines}" line)
        math(EXPR line "${lines} + ${line}")
        string(REPLACE "NAME" "${name}" fault "${format}")
        list(APPEND faults "${source}:${line}: ${fault}: keep it to core/, pictures/, spelling/ or platform/ (docs/windows.md)")
        string(LENGTH "${match}" length)
        math(EXPR end "${at} + ${length}")
        string(SUBSTRING "${text}" 0 ${end} consumed)
        string(REGEX REPLACE "[^\n]" "" newlines "${consumed}")
        string(LENGTH "${newlines}" consumed_lines)
        math(EXPR lines "${lines} + ${consumed_lines}")
        string(SUBSTRING "${text}" ${end} -1 text)
    endwhile()
    set(faults ${faults} PARENT_SCOPE)
endfunction()

set(faults)
set(scanned 0)
foreach(layer IN LISTS VOPRALIS_LAYERS)
    if(layer IN_LIST platform_folders OR layer IN_LIST free_folders
       OR layer IN_LIST VOPRALIS_FREE_FOLDERS OR NOT IS_DIRECTORY ${root}/${layer})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${root} ${root}/${layer}/*.h ${root}/${layer}/*.cpp)
    list(SORT sources)
    foreach(source IN LISTS sources)
        file(READ ${root}/${source} text)
        math(EXPR scanned "${scanned} + 1")
        # Comments go; the newlines stay, for the lines' numbers.
        string(REGEX REPLACE "//[^\n]*" "" text "\n${text}")
        foreach(kind include call path variable)
            string(REGEX MATCH "${${kind}_pattern}" found "${text}")
            if(NOT found)
                continue()
            endif()
            if(kind STREQUAL "include")
                set(format "<NAME> is Linux-only")
            elseif(kind STREQUAL "call")
                set(format "NAME() is Linux-only")
            elseif(kind STREQUAL "path")
                set(format "the path \"NAME...\" is Linux's")
            else()
                set(format "the variable NAME is Linux's")
            endif()
            report_matches(${source} "${text}" "${${kind}_pattern}" "${format}")
        endforeach()
    endforeach()
endforeach()

if(faults)
    foreach(fault IN LISTS faults)
        message("${fault}")
    endforeach()
    list(LENGTH faults count)
    message(FATAL_ERROR "${count} Linux-only use(s) outside the platform's folders")
endif()
message(STATUS "Nothing Linux-only outside the platform's folders: ${scanned} files")
