# Settings shared by every binary of the project.

# Narrow (ANSI) Win32 API; Windows 7 declarations for the DLL search flags.
add_compile_definitions(WINVER=0x0601 _WIN32_WINNT=0x0601 _WIN32_IE=0x0600
                        NOMINMAX STRICT)

# Exceptions cross DLL boundaries, so every binary shares one unwinder:
# the shared libgcc and libstdc++, never static copies.
add_link_options(-shared-libgcc)

set(VO_WARNINGS -Wall -Wextra)

# Our own targets: warnings on.
function(vo_target target)
  target_compile_options(${target} PRIVATE ${VO_WARNINGS})
endfunction()

# The runtime DLLs beside the outputs.
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_dw2-1.dll
                OUTPUT_VARIABLE VO_LIBGCC OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
                OUTPUT_VARIABLE VO_LIBSTDCXX OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(VO_LIBWINPTHREAD libwinpthread-1.dll
          PATHS /usr/${TOOLCHAIN_PREFIX}/lib /usr/${TOOLCHAIN_PREFIX}/bin
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
set(VO_RUNTIME_DLLS ${VO_LIBGCC} ${VO_LIBSTDCXX} ${VO_LIBWINPTHREAD})
foreach(dll ${VO_RUNTIME_DLLS})
  if(NOT EXISTS ${dll})
    message(FATAL_ERROR "runtime DLL not found: ${dll}")
  endif()
endforeach()
file(MAKE_DIRECTORY ${VO_BIN_DIR})
file(COPY ${VO_RUNTIME_DLLS} DESTINATION ${VO_BIN_DIR})

# Copies the runtime DLLs into another output folder (driver variants, the
# folders of child-process tests).
function(vo_copy_runtime_to dir)
  file(MAKE_DIRECTORY ${dir})
  file(COPY ${VO_RUNTIME_DLLS} DESTINATION ${dir})
endfunction()
