# Batched compiles for the test build: most of a file's compile time goes to the headers it shares with
# its neighbours, so each target compiles its sources several to a unit (UNITY_BUILD_BATCH_SIZE, set
# through CMAKE_UNITY_BUILD_BATCH_SIZE where the target is made).
# CMake's own unity build writes each source's absolute path into its batch files, which puts the
# checkout's folder into every batch's compiler-cache key: a clean clone elsewhere on the machine
# (CI's) then compiled everything again. These batches name each source from the source root, which
# is on the include path, and the compiler cache rewrites that path relative to the build folder.
# A source with compile definitions, options or include folders of its own compiles alone, as it
# would under CMake's unity build; generated sources (moc, resources) too.

# Batches the sources of every target made in `directory` and the folders below it.
function(tallisk_batch_directory directory)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
            tallisk_batch_target(${target} "${directory}")
        endif()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        tallisk_batch_directory("${subdirectory}")
    endforeach()
endfunction()

function(tallisk_batch_target target directory)
    get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
    get_target_property(sources ${target} SOURCES)
    if(NOT size OR size LESS 2 OR NOT sources)
        return()
    endif()
    set(batches "")
    set(batch "")
    set(count 0)
    set(index 0)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${directory}")
        file(RELATIVE_PATH relative "${CMAKE_SOURCE_DIR}" "${path}")
        file(RELATIVE_PATH in_build "${CMAKE_BINARY_DIR}" "${path}")
        if(relative MATCHES "^\\.\\./" OR NOT in_build MATCHES "^\\.\\./")
            continue()
        endif()
        set(own "")
        foreach(property IN ITEMS COMPILE_DEFINITIONS COMPILE_OPTIONS INCLUDE_DIRECTORIES
                SKIP_UNITY_BUILD_INCLUSION)
            get_source_file_property(value "${path}" DIRECTORY "${directory}" ${property})
            if(value)
                set(own TRUE)
            endif()
        endforeach()
        if(own)
            continue()
        endif()
        set_source_files_properties("${path}" DIRECTORY "${directory}" PROPERTIES
            HEADER_FILE_ONLY ON)
        string(APPEND batch "#include \"${relative}\"\n")
        math(EXPR count "${count} + 1")
        if(count EQUAL size)
            tallisk_write_batch(${target} ${index} "${batch}" batches)
            math(EXPR index "${index} + 1")
            set(batch "")
            set(count 0)
        endif()
    endforeach()
    if(count GREATER 0)
        tallisk_write_batch(${target} ${index} "${batch}" batches)
    endif()
    if(batches)
        target_sources(${target} PRIVATE ${batches})
        target_include_directories(${target} PRIVATE "${CMAKE_SOURCE_DIR}")
    endif()
endfunction()

# Writes only when the text changed, so reconfiguring rebuilds nothing.
# In a batch every source is an included file, so GCC takes each one for a header, and a coroutine
# whose frame holds a type of the source's anonymous namespace reads to it as a header's type with
# a member of internal linkage (-Wsubobject-linkage). Nothing is shared between units there: the
# warning is off in batches, and the unbatched builds keep it.
function(tallisk_write_batch target index text out)
    set(file "${CMAKE_BINARY_DIR}/batches/${target}/batch_${index}.cpp")
    set(prologue "#if defined(__GNUC__) && !defined(__clang__)\n"
        "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"\n#endif\n")
    string(CONCAT text ${prologue} "${text}")
    file(CONFIGURE OUTPUT "${file}" CONTENT "${text}" @ONLY)
    set(list ${${out}})
    list(APPEND list "${file}")
    set(${out} ${list} PARENT_SCOPE)
endfunction()
