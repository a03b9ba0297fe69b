# Warnings every target of ours compiles with; third-party headers come in as system includes.
# With TALLISK_WERROR (the builds CI makes: `make test`, `make fuzz-check`) any warning fails the
# build, so none comes back unseen.
function(tallisk_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    if(TALLISK_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# The standard headers nearly every translation unit includes; precompiling them keeps a one-file
# rebuild to seconds. The core adds the JSON library, which most of its files use, and so do the
# tests: few test files include it, but two batches of them in three reach it through the core's
# headers and parsed it each time (some two seconds a batch); loading it costs the others little.
set(TALLISK_COMMON_PCH
    <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <stdexcept> <string>
    <string_view> <unordered_map> <utility> <variant> <vector>)
