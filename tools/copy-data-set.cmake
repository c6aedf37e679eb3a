# Copies a data set another build tree generated into this tree's data folder. As the generator
# does, it builds the copy beside the folder and puts it in place whole, so a stopped copy is
# never taken for a data set.
# Run as: cmake -DSOURCE=<other tree's data folder> -DTARGET=<build data folder> -DMANIFEST=<name>
#         -P this
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS "${SOURCE}/${MANIFEST}")
    message(FATAL_ERROR "${SOURCE} holds no generated data set: build that tree first")
endif()
set(built "${TARGET}.tmp")
file(REMOVE_RECURSE "${built}")
file(COPY "${SOURCE}/" DESTINATION "${built}")
file(REMOVE_RECURSE "${TARGET}")
file(RENAME "${built}" "${TARGET}")
# The copy keeps the source's times; the manifest, standing for the set, gets the copy's.
file(TOUCH "${TARGET}/${MANIFEST}")
