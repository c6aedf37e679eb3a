# Copies the source data folder into the build's data folder, leaving every generated file
# (those the generator's manifest lists) as the generator wrote it.
# Run as: cmake -DSOURCE=<data folder> -DTARGET=<build data folder> -DMANIFEST=<name> -P this
cmake_minimum_required(VERSION 3.20)
set(generated "")
if(EXISTS "${TARGET}/${MANIFEST}")
    file(STRINGS "${TARGET}/${MANIFEST}" generated)
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(file ${files})
    if(file IN_LIST generated)
        message(STATUS "data/${file} is generated: the source copy is not used")
    else()
        get_filename_component(folder "${TARGET}/${file}" DIRECTORY)
        file(MAKE_DIRECTORY "${folder}")
        file(COPY_FILE "${SOURCE}/${file}" "${TARGET}/${file}" ONLY_IF_DIFFERENT)
    endif()
endforeach()
