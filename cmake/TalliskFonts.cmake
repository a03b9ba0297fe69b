# The fonts the window bundles as resources: Inter, the system font, from Debian's fonts-inter, the
# static Archivo faces cut at build time from the npm registry's variable font, and the icon font in
# its three weights from the npm registry, with the glyph table generated from the package's own
# list of names. Each is rebuilt only when its package version or its script changes.
set(TALLISK_ARCHIVO_PACKAGE "@fontsource-variable/archivo@5.3.0")
set(TALLISK_GLYPH_PACKAGE "@phosphor-icons/web@2.1.2")
# Where the icon font package is unpacked: the glyph table's test reads the package's list there.
set(TALLISK_GLYPH_PACKAGE_DIR "${CMAKE_BINARY_DIR}/glyph-package" CACHE INTERNAL "")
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
        COMMAND "${source_dir}/fetch-package.sh" "${TALLISK_ARCHIVO_PACKAGE}" "${package_dir}"
            "the text faces"
        DEPENDS "${source_dir}/fetch-package.sh"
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

    # The icon font: one file per weight, and the glyph table from the same package's name list.
    set(glyph_package "${TALLISK_GLYPH_PACKAGE_DIR}/package/src")
    set(glyph_selections "${glyph_package}/regular/selection.json"
        "${glyph_package}/bold/selection.json" "${glyph_package}/fill/selection.json")
    set(glyph_fonts "${glyph_package}/regular/Phosphor.ttf" "${glyph_package}/bold/Phosphor-Bold.ttf"
        "${glyph_package}/fill/Phosphor-Fill.ttf")
    add_custom_command(OUTPUT ${glyph_selections} ${glyph_fonts}
        COMMAND "${source_dir}/fetch-package.sh" "${TALLISK_GLYPH_PACKAGE}"
            "${TALLISK_GLYPH_PACKAGE_DIR}" "the icon glyphs"
        DEPENDS "${source_dir}/fetch-package.sh"
        COMMENT "Fetching ${TALLISK_GLYPH_PACKAGE} from the npm registry" VERBATIM)
    set(bundled_glyph_fonts)
    foreach(font IN LISTS glyph_fonts)
        get_filename_component(name "${font}" NAME)
        add_custom_command(OUTPUT "${fonts_dir}/${name}"
            COMMAND ${CMAKE_COMMAND} -E copy "${font}" "${fonts_dir}/${name}"
            DEPENDS "${font}" VERBATIM)
        list(APPEND bundled_glyph_fonts "${fonts_dir}/${name}")
    endforeach()
    set(generated_dir "${CMAKE_CURRENT_BINARY_DIR}/generated")
    set(glyph_table "${generated_dir}/Glyphs/PhCases.inc" "${generated_dir}/Glyphs/PhTable.inc"
        "${generated_dir}/Glyphs/PhOldNames.inc")
    add_custom_command(OUTPUT ${glyph_table}
        COMMAND ${TALLISK_FONT_PYTHON} "${source_dir}/glyph-table.py" "${generated_dir}"
            ${glyph_selections}
        DEPENDS "${source_dir}/glyph-table.py" ${glyph_selections}
        COMMENT "Writing the icon glyph table" VERBATIM)
    set_source_files_properties(${glyph_table} PROPERTIES GENERATED TRUE HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE ${glyph_table})
    target_include_directories(${target} PUBLIC "${generated_dir}")

    set_source_files_properties(${cut_faces} ${bundled_glyph_fonts} PROPERTIES GENERATED TRUE)
    qt_add_resources(${target} "tallisk_fonts" PREFIX "/fonts" BASE "${fonts_dir}" BIG_RESOURCES
        FILES ${cut_faces} ${inter_fonts} ${bundled_glyph_fonts})
endfunction()
