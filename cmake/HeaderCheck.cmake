# cmake -DDEPENDENCIES=FILE -DHEADERS=FILE -DSOURCE=NAME -P HeaderCheck.cmake
#
# Reads the dependency file that the compiler wrote for SOURCE, and prints a line for each header of the SDK that the
# compiler read from elsewhere than the SDK: a copy beside the source, which a quoted include finds first, or one in
# the include folder of another library, which comes before the SDK's. HEADERS says where the SDK has each of its
# headers (HeaderDigest.cmake writes it). Prints nothing when every one came from the SDK.
include(${HEADERS})
file(READ ${DEPENDENCIES} text)

# The rules of make: a backslash at the end of a line goes on with the next, and one before a space keeps it.
string(ASCII 1 space)
string(REPLACE "\\\n" " " text "${text}")
string(REPLACE "\\ " "${space}" text "${text}")
string(REGEX MATCHALL "[^ \t\r\n]+" words "${text}")

foreach(word IN LISTS words)
    if(word MATCHES ":$" OR NOT word MATCHES "(^|/)(engine|shell)/.+\\.h$")
        continue()
    endif()
    string(REPLACE "${space}" " " path "${word}")
    # The name under which the SDK has it is the longest end of the path that starts with engine/ or shell/.
    set(rest "${path}")
    while(rest MATCHES "(^|/)((engine|shell)/.+)$")
        set(name "${CMAKE_MATCH_2}")
        if(DEFINED "tideshell_header_${name}")
            file(REAL_PATH "${path}" found)
            set(own "${tideshell_header_${name}}")
            if(NOT found STREQUAL own)
                message(NOTICE "${SOURCE}: error: the compiler read ${name} from ${found}, not from the SDK (${own}); "
                    "a module built against another copy of an SDK header does not fit the app. Remove that copy, "
                    "or take its folder off the include path.")
            endif()
            break()
        endif()
        string(REGEX REPLACE "^(engine|shell)/" "" rest "${name}")
    endwhile()
endforeach()
