# cmake -DSOURCES=DIR -DOUT=DIR -P OtherHeaders.cmake
#
# Copies the headers of SOURCES into OUT with one declaration more, as those of another release would have.
file(REMOVE_RECURSE ${OUT})
file(GLOB_RECURSE headers RELATIVE ${SOURCES} ${SOURCES}/engine/*.h ${SOURCES}/shell/*.h)
foreach(header IN LISTS headers)
    configure_file(${SOURCES}/${header} ${OUT}/${header} COPYONLY)
endforeach()
file(APPEND ${OUT}/engine/base/Value.h "\nnamespace Engine {\nstruct AddedInAnotherRelease {};\n}\n")
