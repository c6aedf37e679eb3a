# Keeps the layers' includes pointing down: core sees only core and the platform interface, the
# engine never sees the demo or the host, rendering never sees the UI kit, animation never draws,
# only the SDL back end sees SDL, the show's frame reaches the parts only through their table,
# and a part sees no other part's folder.
# Run as: cmake -DROOT=<source dir> -P layering.cmake
set(faults "")

function(check_includes folder pattern why)
    file(GLOB_RECURSE files "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
    foreach(f ${files})
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${lines})
            if(line MATCHES "${pattern}")
                file(RELATIVE_PATH rel "${ROOT}" "${f}")
                string(STRIP "${line}" line)
                list(APPEND faults "${rel}: ${line} (${why})")
            endif()
        endforeach()
    endforeach()
    set(faults "${faults}" PARENT_SCOPE)
endfunction()

check_includes(core "\"(app|anim|render|scene|ui|demo|host|tools)/|\"platform/sdl/" "core includes only core and the platform interface")
foreach(layer app anim render scene ui)
    check_includes(${layer} "\"(demo|host)/" "the engine never includes the demo or the host")
endforeach()
check_includes(render "\"ui/" "rendering never includes the UI kit")
check_includes(anim "\"platform/VekGL.h\"" "animation holds data; drawing it belongs to render")
check_includes(demo/show "\"demo/(launcher/|parts/[a-z_]+/)" "the show reaches the parts only through demo/parts/DemoParts.h")
check_includes(demo/launcher "\"demo/parts/" "the launcher knows no part")

# A part's folder includes its own files, the shared ones of demo/parts/common and the show's
# frame, never another part's.
file(GLOB part_folders LIST_DIRECTORIES true "${ROOT}/demo/parts/*")
foreach(folder ${part_folders})
    if(NOT IS_DIRECTORY "${folder}")
        continue()
    endif()
    get_filename_component(part "${folder}" NAME)
    file(GLOB_RECURSE files "${folder}/*.h" "${folder}/*.cpp")
    foreach(f ${files})
        file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"demo/(parts|launcher)/")
        foreach(line ${lines})
            if(line MATCHES "\"demo/launcher/" OR (line MATCHES "\"demo/parts/([a-z_]+)/"
               AND NOT CMAKE_MATCH_1 STREQUAL part AND NOT CMAKE_MATCH_1 STREQUAL "common")
               OR (part STREQUAL "common" AND line MATCHES "\"demo/parts/[a-z_]+/"
                   AND NOT line MATCHES "\"demo/parts/common/"))
                file(RELATIVE_PATH rel "${ROOT}" "${f}")
                string(STRIP "${line}" line)
                list(APPEND faults "${rel}: ${line} (a part includes no other part's folder)")
            endif()
        endforeach()
    endforeach()
endforeach()

foreach(layer core app anim render scene ui demo host)
    check_includes(${layer} "[<\"]SDL" "only platform/sdl includes SDL")
endforeach()
file(GLOB platform_headers "${ROOT}/platform/*.h" "${ROOT}/platform/*.cpp")
foreach(f ${platform_headers})
    file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]SDL")
    if(lines)
        list(APPEND faults "${f}: includes SDL outside platform/sdl")
    endif()
endforeach()

if(faults)
    list(JOIN faults "\n" text)
    message(FATAL_ERROR "Includes against the layering:\n${text}")
endif()
message(STATUS "layering holds")
