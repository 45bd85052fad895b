#!/bin/sh
# sh CheckedCompile.sh CMAKE HEADERS COMPILER ARGUMENT...
#
# tideshell_add_game_module compiles each source of a module through this launcher. It runs the compiler as given,
# then HeaderCheck.cmake over the dependency file that the compiler wrote, which lists every header that it read
# where it found it. A source that read a header of the SDK from anywhere else fails to compile: its object file is
# removed, and HeaderCheck's lines say which header, and where it was read.
set -u
cmake=$1
headers=$2
shift 2

depfile='' object='' source='' previous=''
for argument; do
    case $previous in
        -MF) depfile=$argument ;;
        -o) object=$argument ;;
        -c) source=$argument ;;
    esac
    case $argument in -MF?*) depfile=${argument#-MF} ;; esac
    previous=$argument
done
# A generator that does not ask for one gets a dependency file all the same.
own=''
if [ -z "$depfile" ]; then
    depfile=$object.headers.d
    own=1
    set -- "$@" -MD -MF "$depfile"
fi

"$@" || exit
report=$("$cmake" -DDEPENDENCIES="$depfile" -DHEADERS="$headers" -DSOURCE="${source:-$object}" \
    -P "${0%/*}/HeaderCheck.cmake" 2>&1)
if [ -n "$own" ]; then rm -f "$depfile"; fi
if [ -n "$report" ]; then
    printf '%s\n' "$report" >&2
    rm -f "$object"
    exit 1
fi
