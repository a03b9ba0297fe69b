# The fonts the window bundles as resources: Inter, the system font, from Debian's fonts-inter, and
# the static Archivo faces cut at build time from the npm registry's variable font. The faces are
# rebuilt only when the package version or the cutting script changes.
set(TALLISK_ARCHIVO_PACKAGE "@fontsource-variable/archivo@5.3.0")
set(TALLISK_INTER_FOLDER "/usr/share/fonts/opentype/inter" CACHE PATH "Where fonts-inter puts Inter")
set(TALLISK_INTER_FACES Regular Medium SemiBold Bold)

function(tallisk_add_fonts target)
    set(fonts_dir "${CMAKE_CURRENT_BINARY_DIR}/fonts")
    set(source_dir "${CMAKE_CURRENT_SOURCE_DIR}/Fonts")
    set(package_dir "${CMAKE_CURRENT_BINARY_DIR}/archivo-package")
    # Latin first: where both parts hold a character, the first one's glyph is kept.
    set(variable_fonts "${package_dir}/package/files/archivo-latin-wdth-normal.woff2"
        "${package_dir}/package/files/archivo-latin-ext-wdth-normal.woff2")

    # Debian's own interpreter: fontTools comes from python3-fonttools, not from any other Python.
    find_program(TALLISK_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
    if(NOT TALLISK_FONT_PYTHON)
        message(FATAL_ERROR "Cutting the text faces needs /usr/bin/python3 with python3-fonttools")
    endif()
    execute_process(COMMAND ${TALLISK_FONT_PYTHON} -c "import fontTools, brotli"
        RESULT_VARIABLE fonttools_missing OUTPUT_QUIET ERROR_QUIET)
    if(fonttools_missing)
        message(FATAL_ERROR "Cutting the text faces needs python3-fonttools and python3-brotli "
            "(scripts/install-deps.sh installs them)")
    endif()

    add_custom_command(OUTPUT ${variable_fonts}
        COMMAND "${source_dir}/fetch-archivo.sh" "${TALLISK_ARCHIVO_PACKAGE}" "${package_dir}"
        DEPENDS "${source_dir}/fetch-archivo.sh"
        COMMENT "Fetching ${TALLISK_ARCHIVO_PACKAGE} from the npm registry" VERBATIM)

    set(cut_faces "${fonts_dir}/ArchivoEngraved.ttf" "${fonts_dir}/ArchivoTitle.ttf"
        "${fonts_dir}/ArchivoNumeral.ttf")
    add_custom_command(OUTPUT ${cut_faces}
        COMMAND ${TALLISK_FONT_PYTHON} "${source_dir}/cut-faces.py" "${fonts_dir}" ${variable_fonts}
        DEPENDS "${source_dir}/cut-faces.py" ${variable_fonts}
        COMMENT "Cutting the Archivo text faces" VERBATIM)

    set(inter_fonts)
    foreach(face IN LISTS TALLISK_INTER_FACES)
        set(inter "${TALLISK_INTER_FOLDER}/Inter-${face}.otf")
        if(NOT EXISTS "${inter}")
            message(FATAL_ERROR "${inter} is missing: install fonts-inter (scripts/install-deps.sh)")
        endif()
        configure_file("${inter}" "${fonts_dir}/Inter-${face}.otf" COPYONLY)
        list(APPEND inter_fonts "${fonts_dir}/Inter-${face}.otf")
    endforeach()

    set_source_files_properties(${cut_faces} PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} "tallisk_fonts" PREFIX "/fonts" BASE "${fonts_dir}" BIG_RESOURCES
        FILES ${cut_faces} ${inter_fonts})
endfunction()
